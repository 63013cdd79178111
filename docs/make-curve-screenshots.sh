#!/usr/bin/env bash
# Takes the screenshots of the two curve views under a virtual X server, each
# filled from fixture snapshots by the curveshots program of the test build.
# Needs xvfb, x11-apps and imagemagick.
#
#   docs/make-curve-screenshots.sh [build-dir]      default build
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
. docs/screenshot-lib.sh
start_xvfb :58

shot() { # family output
    window_shot "Curve View" "$2" "$build/tests/ui/curveshots" "$1"
}

shot single docs/curves-single-phase.png
shot three docs/curves-three-phase.png
