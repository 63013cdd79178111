#!/usr/bin/env bash
# Takes the screenshots of the five data, state and rate views under a virtual X server, each
# filled from fixture snapshots by the viewshots program of the test build.
# Needs xvfb, x11-apps and imagemagick.
#
#   docs/make-view-screenshots.sh [build-dir]      default build
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
display=:59
work="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
sleep 1

shot() { # view title output
    DISPLAY=$display LANG=C LC_ALL=C "$build/tests/ui/viewshots" "$1" >/dev/null 2>&1 &
    local app=$!
    sleep 3
    # Without a window manager the window is taken on its own.
    local id
    id=$(DISPLAY=$display xwininfo -root -tree | grep "\"$2\"" | awk '{print $1}' | head -n 1)
    DISPLAY=$display xwd -id "$id" -silent | convert xwd:- "$3"
    kill "$app"
    wait "$app" 2>/dev/null || true
}

shot single-data "Data View" docs/data-single-phase.png
shot three-data "Data View" docs/data-three-phase.png
shot three-state "State View" docs/state-three-phase.png
shot single-rate "Rate View" docs/rate-single-phase.png
shot three-rate "Rate View" docs/rate-three-phase.png
