#!/usr/bin/env bash
# Takes the screenshot of the Settings dialog on its public parameters page under a virtual X
# server, shown by the settingsshots program of the test build over a temporary application folder.
# Needs xvfb, x11-apps and imagemagick.
#
#   docs/make-settings-screenshots.sh [build-dir]      default build
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
display=:87
# ImageMagick proper, not a stand-in earlier on PATH.
export PATH=/usr/bin:$PATH
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
sleep 1

DISPLAY=$display LANG=C LC_ALL=C QT_QPA_PLATFORM=xcb "$build/tests/ui/settingsshots" >/dev/null 2>&1 &
app=$!
sleep 3
# Without a window manager the window is taken on its own.
id=$(DISPLAY=$display xwininfo -root -tree | grep '"Settings"' | awk '{print $1}' | head -n 1)
DISPLAY=$display xwd -id "$id" -silent | convert xwd:- docs/settings-public-page.png
kill "$app"
wait "$app" 2>/dev/null || true
