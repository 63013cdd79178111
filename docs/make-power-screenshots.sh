#!/usr/bin/env bash
# Takes the screenshots of the power dialogs and the shutdown page under a virtual X server, each
# filled with an example plan by the powershots program of the test build.
# Needs xvfb, x11-apps and imagemagick.
#
#   docs/make-power-screenshots.sh [build-dir]      default build
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
display=:61
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
sleep 1

shot() { # subject title output
    DISPLAY=$display LANG=C LC_ALL=C "$build/tests/ui/powershots" "$1" >/dev/null 2>&1 &
    local app=$!
    sleep 3
    # Without a window manager the window is taken on its own.
    local id
    id=$(DISPLAY=$display xwininfo -root -tree | grep "\"$2\"" | awk '{print $1}' | head -n 1)
    DISPLAY=$display xwd -id "$id" -silent | convert xwd:- "$3"
    kill "$app"
    wait "$app" 2>/dev/null || true
}

shot control "UPS Control" docs/power-control.png
shot shutdown "Shutdown" docs/power-shutdown-page.png
shot close "Close File" docs/power-last-shutdown.png
shot schedule "Schedule management" docs/schedule-weekly.png
shot special "Schedule management" docs/schedule-special.png
shot entry "Tast management" docs/schedule-entry.png
shot time "Time Setting" docs/schedule-time.png
