#!/usr/bin/env bash
# Runs one in-process suite on a real X server (a private Xvfb) instead of
# headless, so that what a desktop platform does differently shows.
#
# Usage: bash on_x_server.sh SUITE [ARGUMENTS...]
set -uo pipefail

fail() {
    echo "on_x_server: FAIL: $*" >&2
    exit 1
}

# shellcheck source=x_server.bash
source "$(dirname "${BASH_SOURCE[0]}")/x_server.bash"

command -v Xvfb >/dev/null 2>&1 || fail "Xvfb is not installed (run scripts/install-deps)"
tmp=$(mktemp -d /tmp/wordscout-on-x-server.XXXXXX) || fail "cannot make a temporary folder"
start_xvfb "$tmp"
QT_QPA_PLATFORM=xcb "$@"
