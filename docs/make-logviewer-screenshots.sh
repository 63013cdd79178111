#!/usr/bin/env bash
# Takes the screenshots of the four tabs of the Log File dialog and of the
# Clear dialog under a virtual X server, each filled from log files that the
# logviewershots program of the test build writes with the program's own
# log writers. Needs xvfb, x11-apps and imagemagick.
#
#   docs/make-logviewer-screenshots.sh [build-dir]      default build
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
display=:61
export PATH=/usr/bin:$PATH
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
sleep 1

shot() { # subject title output
    DISPLAY=$display LANG=C LC_ALL=C "$build/tests/ui/logviewershots" "$1" >/dev/null 2>&1 &
    local app=$!
    sleep 3
    # Without a window manager the window is taken on its own.
    local id
    id=$(DISPLAY=$display xwininfo -root -tree | grep "\"$2\"" | awk '{print $1}' | head -n 1)
    DISPLAY=$display xwd -id "$id" -silent | convert xwd:- "$3"
    kill "$app"
    wait "$app" 2>/dev/null || true
}

shot events "Log File" docs/log-events.png
shot data "Log File" docs/log-data.png
shot sms "Log File" docs/log-sms.png
shot debug "Log File" docs/log-debug.png
shot clear "Tip" docs/log-clear.png
