#!/usr/bin/env bash
# Takes the screenshots of the battery settings page and its discharge table dialog under a
# virtual X server, shown by the batteryshots program of the test build.
# Needs xvfb, x11-apps and imagemagick.
#
#   docs/make-battery-screenshots.sh [build-dir]      default build
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
. docs/screenshot-lib.sh
start_xvfb :58

shot() { # subject title output
    window_shot "$2" "$3" "$build/tests/ui/batteryshots" "$1"
}

shot page "Battery Management" docs/battery-page.png
shot table "Constant Current Discharge Table" docs/battery-table.png
