#!/usr/bin/env bash
# Takes the screenshot of the Settings dialog on its public parameters page under a virtual X
# server, shown by the settingsshots program of the test build over a temporary application folder.
# Needs xvfb, x11-apps and imagemagick.
#
#   docs/make-settings-screenshots.sh [build-dir]      default build
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
. docs/screenshot-lib.sh
start_xvfb :87

QT_QPA_PLATFORM=xcb window_shot "Settings" docs/settings-public-page.png "$build/tests/ui/settingsshots"
