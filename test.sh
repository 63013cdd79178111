#!/usr/bin/env bash
# Builds the program and its tests and runs every test; non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
cd build
# Most tests spend their time waiting for the UPS's two-second polls, not on
# a core: six at a time even on a two-core machine, which gives each a third
# of a core, as the suite's run beside four busy loops on two cores does.
jobs=$(nproc)
[ "$jobs" -ge 6 ] || jobs=6
ctest --output-on-failure -j "$jobs" "$@"
