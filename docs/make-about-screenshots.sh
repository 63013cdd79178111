#!/usr/bin/env bash
# Takes the screenshot of the About box under a virtual X server, shown by
# the aboutshots program of the test build. Needs xvfb, x11-apps and
# imagemagick.
#
#   docs/make-about-screenshots.sh [build-dir]      default build
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
. docs/screenshot-lib.sh
start_xvfb :61
work="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# The program keeps its files beside its executable: a copy in a folder of
# its own leaves the build's db/ alone.
cp "$build/tests/ui/aboutshots" "$work/"
window_shot "About" docs/about.png "$work/aboutshots"
