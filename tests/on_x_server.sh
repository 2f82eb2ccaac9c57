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

require_tools Xvfb
tmp=$(mktemp -d /tmp/wordscout-on-x-server.XXXXXX) || fail "cannot make a temporary folder"
start_xvfb "$tmp"
QT_QPA_PLATFORM=xcb "$@"
