#!/usr/bin/env bash
# The real-program tests wait on a clock that a step of the wall clock leaves
# alone: with the wall clock stepped two hours forward or back in the middle of
# a 3-second wait, the wait still lasts its 3 seconds, neither ending at once
# nor hanging on. The wall clock is faked for the waiting shell alone
# (libfaketime, stepped through its timestamp file); this script times the
# wait on the real one.
#
# Usage: bash wait_clock.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
export LC_ALL=C

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() {
    echo "wait_clock: FAIL: $*" >&2
    exit 1
}

command -v faketime >/dev/null 2>&1 || fail "faketime is not installed (run scripts/install-deps)"

tmp=$(mktemp -d /tmp/wordscout-wait-clock.XXXXXX) || fail "cannot make a temporary folder"
trap 'rm -rf "$tmp"' EXIT

# Runs a 3-second wait for a condition that never holds, in a shell whose wall
# clock moves by STEP ("+2h", "-2h") at the condition's second check; prints
# how many seconds of the real clock the wait took.
timed_wait() {
    echo "+0" >"$tmp/clock"
    local started ended
    started=$(date +%s.%N)
    # The bound only keeps a wait that follows the step back from hanging.
    timeout 30 faketime -f "+0" env -u FAKETIME FAKETIME_TIMESTAMP_FILE="$tmp/clock" FAKETIME_NO_CACHE=1 \
        FAKETIME_DONT_FAKE_MONOTONIC=1 STEP="$1" CLOCK_FILE="$tmp/clock" HELPER="$here/x_server.bash" \
        bash -c '
            fail() { echo "$*" >&2; exit 1; }
            source "$HELPER"
            trap - EXIT
            checks=0
            never() {
                checks=$((checks + 1))
                [ "$checks" -eq 2 ] && echo "$STEP" >"$CLOCK_FILE"
                return 1
            }
            wait_until 3 never && exit 1
            exit 0'
    local status=$?
    ended=$(date +%s.%N)
    [ "$status" -ne 124 ] || fail "with the wall clock stepped $1, a 3 s wait was still waiting after 30 s"
    [ "$status" -eq 0 ] || fail "with the wall clock stepped $1, the waiting shell failed (status $status)"
    awk -v a="$started" -v b="$ended" 'BEGIN { printf "%.2f\n", b - a }'
}

# The fake clock must move this shell's time, or the test proves nothing.
faked=$(echo "+2h" >"$tmp/clock" &&
    faketime -f "+0" env -u FAKETIME FAKETIME_TIMESTAMP_FILE="$tmp/clock" FAKETIME_NO_CACHE=1 bash -c 'echo $SECONDS $EPOCHSECONDS')
real=$(date +%s)
awk -v f="${faked#* }" -v r="$real" 'BEGIN { exit !(f - r > 7000) }' ||
    fail "libfaketime did not step the shell's wall clock (shell: ${faked#* }, real: $real)"

for step in +2h -2h; do
    took=$(timed_wait "$step") || exit 1
    echo "wait_clock: a 3 s wait with the wall clock stepped $step took $took s"
    awk -v t="$took" 'BEGIN { exit !(t >= 2.9) }' || fail "with the wall clock stepped $step, a 3 s wait ended after $took s"
done
echo "wait_clock: PASS"
