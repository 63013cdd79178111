#!/usr/bin/env bash
# Configures and builds everything into build/. The tree is configured once;
# cmake options in VANTREL_CMAKE_OPTIONS (for example "-DVANTREL_WERROR=ON")
# are applied on every call, so they reach a tree configured before too.
set -euo pipefail
cd "$(dirname "$0")/.."
read -ra options <<<"${VANTREL_CMAKE_OPTIONS:-}"
if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
elif [ "${#options[@]}" -gt 0 ]; then
    cmake -S . -B build "${options[@]}" >/dev/null
fi
cmake --build build -j "$(nproc)"
