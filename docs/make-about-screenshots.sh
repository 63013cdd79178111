#!/usr/bin/env bash
# Takes the screenshot of the About box under a virtual X server, shown by
# the aboutshots program of the test build. Needs xvfb, x11-apps and
# imagemagick.
#
#   docs/make-about-screenshots.sh [build-dir]      default build
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
display=:61
work="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
sleep 1

# The program keeps its files beside its executable: a copy in a folder of
# its own leaves the build's db/ alone.
cp "$build/tests/ui/aboutshots" "$work/"
DISPLAY=$display LANG=C LC_ALL=C "$work/aboutshots" >/dev/null 2>&1 &
app=$!
sleep 3
# Without a window manager the window is taken on its own.
id=$(DISPLAY=$display xwininfo -root -tree | grep '"About"' | awk '{print $1}' | head -n 1)
DISPLAY=$display xwd -id "$id" -silent | convert xwd:- docs/about.png
kill "$app"
wait "$app" 2>/dev/null || true
