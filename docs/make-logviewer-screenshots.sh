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
. docs/screenshot-lib.sh
start_xvfb :61

shot() { # subject title output
    window_shot "$2" "$3" "$build/tests/ui/logviewershots" "$1"
}

shot events "Log File" docs/log-events.png
shot damaged "Log File" docs/log-damaged.png
shot data "Log File" docs/log-data.png
shot sms "Log File" docs/log-sms.png
shot debug "Log File" docs/log-debug.png
shot clear "Tip" docs/log-clear.png
