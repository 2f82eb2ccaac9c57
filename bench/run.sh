#!/usr/bin/env bash
# Runs the benchmarks. Without a DISPLAY they run on a private Xvfb, so that
# the time until the window is mapped is measured as well.
# Usage: bash bench/run.sh BUILD_DIR
set -uo pipefail

bench="$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)/bin/wordscout-bench"
if [ -z "${DISPLAY:-}" ]; then
    # shellcheck source=../tests/x_server.bash
    source "$(dirname "${BASH_SOURCE[0]}")/../tests/x_server.bash"
    fail() {
        echo "bench: $*" >&2
        exit 1
    }
    tmp=$(mktemp -d /tmp/wordscout-bench.XXXXXX) || fail "cannot make a temporary folder"
    start_xvfb "$tmp"
fi
"$bench"
