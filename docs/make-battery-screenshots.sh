#!/usr/bin/env bash
# Takes the screenshots of the battery settings page and its discharge table dialog under a
# virtual X server, shown by the batteryshots program of the test build.
# Needs xvfb, x11-apps and imagemagick.
#
#   docs/make-battery-screenshots.sh [build-dir]      default build
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
display=:58
work="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
sleep 1

shot() { # subject title output
    DISPLAY=$display LANG=C LC_ALL=C "$build/tests/ui/batteryshots" "$1" >/dev/null 2>&1 &
    local app=$!
    sleep 3
    # Without a window manager the window is taken on its own.
    local id
    id=$(DISPLAY=$display xwininfo -root -tree | grep "\"$2\"" | awk '{print $1}' | head -n 1)
    DISPLAY=$display xwd -id "$id" -silent | convert xwd:- "$3"
    kill "$app"
    wait "$app" 2>/dev/null || true
}

shot page "Battery Management" docs/battery-page.png
shot table "Constant Current Discharge Table" docs/battery-table.png
