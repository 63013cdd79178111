#!/usr/bin/env bash
# Installs the Debian packages that bench_sidebyside needs and the tests do
# not: scripts/install-deps.sh --bench, which lists them. bench_sidebyside
# runs this before it starts.
exec "$(dirname "$0")/install-deps.sh" --bench "$@"
