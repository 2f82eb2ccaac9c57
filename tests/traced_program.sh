#!/usr/bin/env bash
# The tracing that the install test relies on: a file open that strace split
# over two lines, because another thread's call came in between, still counts;
# and a test that fails while its traced program runs ends the program and its
# tracer within seconds.
#
# Usage: bash traced_program.sh
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() {
  echo "traced_program: FAIL: $*" >&2
  exit 1
}

tmp=$(mktemp -d /tmp/wordscout-traced-program.XXXXXX) || fail "cannot make a temporary folder"
trap 'rm -rf "$tmp"' EXIT

# shellcheck source=traced_program.bash
source "$here/traced_program.bash"

# --- A trace with calls split by other threads' calls ---------------------------
# As strace -f writes it when two threads' calls overlap.
module=/opt/wordscout/lib/wordscout/wordscout-http.so
cat >"$tmp/split.log" <<TRACE
4101  openat(AT_FDCWD, "$module", O_RDONLY|O_CLOEXEC <unfinished ...>
4100  openat(AT_FDCWD, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", O_RDONLY) = 9
4101  <... openat resumed>)             = 8
4100  openat(AT_FDCWD, "/opt/wordscout/share/nothing.png", O_RDONLY|O_CLOEXEC <unfinished ...>
4101  connect(8, {sa_family=AF_INET, sin_port=htons(1), sin_addr=inet_addr("127.0.0.1")}, 16 <unfinished ...>
4100  <... openat resumed>) = -1 ENOENT (No such file or directory)
4101  <... connect resumed>) = -1 ECONNREFUSED (Connection refused)
TRACE
trace_log="$tmp/split.log"
opened "$module" || fail "a file opened in a call split over two lines does not count as opened"
opened /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf || fail "a file opened in a whole call does not count as opened"
opened /opt/wordscout/share/nothing.png && fail "a split call that failed counts as opened"
tried /opt/wordscout/share/nothing.png || fail "a split call that failed does not count as tried"
echo "traced_program: calls split over two lines count as whole ones"

# --- A failure while the traced program runs --------------------------------------
# A test that starts a traced program which never ends, then fails at once.
# Its program writes its own process number first, so that it can be looked
# for whatever the test knew of it.
cat >"$tmp/failing.sh" <<'SCRIPT'
source "$1"
fail() { exit 1; }
trap stop_traced EXIT
start_traced "$2/failing.log" "$2/failing.out" bash -c 'echo $$ >"$0"; exec sleep 300' "$2/program.pid"
until [ -s "$2/program.pid" ]; do sleep 0.1; done
echo "$tracer_pid" >"$2/tracer.pid"
fail "a failure while the program runs"
SCRIPT
read -r started _ </proc/uptime
# The bound only keeps a script that does not end from hanging this test.
timeout -s KILL 30 bash "$tmp/failing.sh" "$here/traced_program.bash" "$tmp" >/dev/null 2>&1
status=$?
read -r ended _ </proc/uptime
took=$(awk -v a="$started" -v b="$ended" 'BEGIN { printf "%.1f", b - a }')
program=$(cat "$tmp/program.pid" 2>/dev/null)
tracer=$(cat "$tmp/tracer.pid" 2>/dev/null)
[ -n "$program" ] && [ -n "$tracer" ] || fail "the traced program did not start"
# A process killed at the end may take a moment to go; a zombie has gone.
running() {
  local state
  state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d ' ' -f 1)
  [ -n "$state" ] && [ "$state" != Z ]
}
for _ in $(seq 1 20); do
  running "$program" || running "$tracer" || break
  sleep 0.1
done
left=()
running "$program" && left+=("the program ($program)")
running "$tracer" && left+=("its tracer ($tracer)")
[ ${#left[@]} -eq 0 ] || kill -KILL "$program" "$tracer" 2>/dev/null
running="${left[*]:-nothing}"
[ "$status" -ne 137 ] || fail "the failing script was still running after 30 s, and with it ${running// its/ and its}"
[ ${#left[@]} -eq 0 ] || fail "the failing script ended, but left ${running// its/ and its} running"
awk -v t="$took" 'BEGIN { exit !(t < 5) }' || fail "the failing script took $took s to end"
echo "traced_program: a failing script ended its traced program and tracer in $took s"
echo "traced_program: PASS"
