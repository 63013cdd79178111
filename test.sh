#!/usr/bin/env bash
# Builds the program and its tests and runs every test; non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
cd build
# Most tests spend their time waiting for the UPS's two-second polls, not on
# a core: four at a time even on a two-core machine, which the suite holds
# (it passes beside four busy loops on two cores).
jobs=$(nproc)
[ "$jobs" -ge 4 ] || jobs=4
ctest --output-on-failure -j "$jobs" "$@"
