#!/usr/bin/env bash
# A suite that crashes ends at once with its signal, under the environment that
# ctest gives every suite, even where a debugger that Qt Test would call for a
# stack dump never returns (as one may hang on a loaded or locked-down machine).
#
# Usage: bash suite_crash.sh CRASHING_SUITE
set -uo pipefail

suite=${1:?usage: suite_crash.sh CRASHING_SUITE}

fail() {
    echo "suite_crash: FAIL: $*" >&2
    [ -s "$tmp/suite.log" ] && tail -n 20 "$tmp/suite.log" >&2
    exit 1
}

tmp=$(mktemp -d /tmp/wordscout-suite-crash.XXXXXX) || exit 1
trap 'rm -rf "$tmp"' EXIT

# Debuggers that hang.
for debugger in gdb lldb; do
    printf '#!/bin/sh\nexec sleep 300\n' >"$tmp/$debugger"
    chmod +x "$tmp/$debugger"
done

# The bound only stops a hung suite (and its hung debugger: timeout signals the
# whole process group).
PATH="$tmp:$PATH" timeout -s KILL 60 "$suite" >"$tmp/suite.log" 2>&1
status=$?
[ "$status" -ne 137 ] || fail "the crashed suite was still running after 60 s (in a stack dump?)"
[ "$status" -ne 0 ] || fail "the crashing suite passed"
# glibc ("double free detected") or AddressSanitizer ("attempting double-free").
grep -qiE "double.free" "$tmp/suite.log" || fail "the suite ended (status $status) without reporting the double free"
echo "suite_crash: the crashed suite ended at once (status $status)"
