#!/usr/bin/env bash
# Takes the screenshots of the power dialogs and the shutdown page under a virtual X server, each
# filled with an example plan by the powershots program of the test build.
# Needs xvfb, x11-apps and imagemagick.
#
#   docs/make-power-screenshots.sh [build-dir]      default build
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
. docs/screenshot-lib.sh
start_xvfb :61

shot() { # subject title output
    window_shot "$2" "$3" "$build/tests/ui/powershots" "$1"
}

shot control "UPS Control" docs/power-control.png
shot shutdown "Shutdown" docs/power-shutdown-page.png
shot close "Close File" docs/power-last-shutdown.png
shot schedule "Schedule management" docs/schedule-weekly.png
shot special "Schedule management" docs/schedule-special.png
shot entry "Tast management" docs/schedule-entry.png
shot time "Time Setting" docs/schedule-time.png
