# Sourced by the tests that watch which files a program opens and where it
# connects (not a test of its own). The program's number is known from its
# start, so that stop_traced ends it and its tracer at once whenever the test
# ends: the caller calls it when it exits. The caller defines fail MESSAGE.

# shellcheck source=polling.bash
source "$(dirname "${BASH_SOURCE[0]}")/polling.bash"

trace_log=""
tracer_pid=""
program_pid=""

# Starts COMMAND... under strace, with its file opens and connections traced
# to LOG and its output in OUTPUT; sets tracer_pid, and program_pid once
# strace has started the program.
start_traced() {
  trace_log=$1
  local output=$2
  shift 2
  strace -f -qq -e trace=openat,connect -o "$trace_log" "$@" >"$output" 2>&1 </dev/null &
  tracer_pid=$!
  wait_until 30 traced_program_started || true
  [ -n "$program_pid" ] || fail "strace did not start $1: $(tail -n 5 "$output")"
}

# True once strace's child, the program, is there (or strace has ended).
traced_program_started() {
  program_pid=$(pgrep -P "$tracer_pid" | head -n 1 || true)
  [ -n "$program_pid" ] || ! kill -0 "$tracer_pid" 2>/dev/null
}

# The trace with every call on one line. When another thread's call comes
# before a call's end, strace ends the call's line with "<unfinished ...>" and
# gives the rest later on a line "PID <... NAME resumed>REST".
traced_calls() {
  awk '{
      line = $0
      if ($2 == "<..." && $4 ~ /^resumed>/) {
        sub(/^[0-9]+ +<\.\.\. [^ ]+ resumed>/, "", line)
        line = held[$1] line
        delete held[$1]
      }
      if (line ~ / <unfinished \.\.\.>$/) {
        sub(/ <unfinished \.\.\.>$/, "", line)
        held[$1] = line
        next
      }
      print line
    }
    END { for (pid in held) print held[pid] }' "$trace_log" 2>/dev/null
}

# Whether the traced program opened FILE for reading, or tried to. strace
# pads a short line's result to a column of its own: "…)      = 8".
opened() { grep -q "\"$1\", O_RDONLY[^)]*) *= [0-9]" < <(traced_calls); }
tried() { grep -q "\"$1\", O_RDONLY" < <(traced_calls); }

# Whether the traced program opened every FILE (with check=tried: tried to).
opened_all() {
  local file
  for file in "$@"; do
    "${check:-opened}" "$file" || return 1
  done
}

traced_program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
opened_all_or_ended() { opened_all "$@" || traced_program_ended; }

# True once the traced program has opened every FILE (as opened_all); false
# when it has not within 60 s, or has ended without.
wait_opened() {
  wait_until 60 opened_all_or_ended "$@" && opened_all "$@"
}

# Asks the traced program to quit with SIGTERM; sets quit_status to the
# status it ended with. False when it did not end within 30 s.
quit_traced() {
  kill -TERM "$program_pid" 2>/dev/null
  wait_until 30 traced_program_ended || return 1
  quit_status=0
  wait "$tracer_pid" || quit_status=$?
  tracer_pid="" program_pid=""
}

# Ends the traced program and its tracer at once, if they still run; a
# program strace started but this test has not yet seen is ended as its child.
stop_traced() {
  if [ -n "$program_pid" ]; then
    kill -KILL "$program_pid" 2>/dev/null || true
  fi
  if [ -n "$tracer_pid" ]; then
    pkill -KILL -P "$tracer_pid" 2>/dev/null || true
    kill -KILL "$tracer_pid" 2>/dev/null || true
    wait "$tracer_pid" 2>/dev/null || true
  fi
  tracer_pid="" program_pid=""
}
