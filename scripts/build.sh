#!/usr/bin/env bash
# Configures and builds into build/: everything, or only the targets named
# as arguments (scripts/build.sh Vantrel-II) with what they need. The tree is
# configured once; cmake options in VANTREL_CMAKE_OPTIONS (for example
# "-DVANTREL_WERROR=ON") are applied on every call, so they reach a tree
# configured before too.
set -euo pipefail
cd "$(dirname "$0")/.."
read -ra options <<<"${VANTREL_CMAKE_OPTIONS:-}"
if [ ! -f build/CMakeCache.txt ]; then
    # Ninja finds nothing to do in a quarter of a second, where make takes
    # three: ./run.sh builds before every start. A tree configured before
    # keeps its generator.
    generator=()
    if command -v ninja >/dev/null; then
        generator=(-G Ninja)
    fi
    cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
elif [ "${#options[@]}" -gt 0 ]; then
    cmake -S . -B build "${options[@]}" >/dev/null
fi
targets=()
if [ $# -gt 0 ]; then
    targets=(--target "$@")
fi
cmake --build build -j "$(nproc)" "${targets[@]}"
