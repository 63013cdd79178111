#!/usr/bin/env bash
# Takes the screenshots of the five data, state and rate views under a virtual X server, each
# filled from fixture snapshots by the viewshots program of the test build.
# Needs xvfb, x11-apps and imagemagick.
#
#   docs/make-view-screenshots.sh [build-dir]      default build
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
. docs/screenshot-lib.sh
start_xvfb :59

shot() { # view title output
    window_shot "$2" "$3" "$build/tests/ui/viewshots" "$1"
}

shot single-data "Data View" docs/data-single-phase.png
shot three-data "Data View" docs/data-three-phase.png
shot three-state "State View" docs/state-three-phase.png
shot single-rate "Rate View" docs/rate-single-phase.png
shot three-rate "Rate View" docs/rate-three-phase.png
