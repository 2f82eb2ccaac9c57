# Sourced by the tests that watch which files a program opens and where it
# connects (not a test of its own). The program and its tracer run in a
# process group of their own, which stop_traced ends at once: the caller calls
# it when it ends, whatever it had seen of the program by then. The caller
# defines fail MESSAGE.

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
  # A background job of this shell leads no process group, so setsid makes
  # strace the leader of a new one without a fork: its number stays in $!.
  setsid strace -f -qq -e trace=openat,connect -o "$trace_log" "$@" >"$output" 2>&1 </dev/null &
  tracer_pid=$!
  for _ in $(seq 1 300); do
    program_pid=$(pgrep -P "$tracer_pid" | head -n 1 || true)
    [ -n "$program_pid" ] && return 0
    kill -0 "$tracer_pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "strace did not start $1: $(tail -n 5 "$output")"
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

# Whether the traced program opened FILE for reading, or tried to.
opened() { grep -q "\"$1\", O_RDONLY[^)]*) = [0-9]" < <(traced_calls); }
tried() { grep -q "\"$1\", O_RDONLY" < <(traced_calls); }

# True once the traced program has opened every FILE (with check=tried: tried
# to open); false when it has not within 20 s, or has ended without.
wait_opened() {
  local file all running
  for _ in $(seq 1 200); do
    running=yes
    kill -0 "$tracer_pid" 2>/dev/null || running=""
    all=yes
    for file in "$@"; do
      "${check:-opened}" "$file" || all=""
    done
    [ -n "$all" ] && return 0
    [ -n "$running" ] || return 1
    sleep 0.1
  done
  return 1
}

# Asks the traced program to quit with SIGTERM; sets quit_status to the
# status it ended with, false when it did not end within 30 s.
quit_traced() {
  kill -TERM "$program_pid" 2>/dev/null
  for _ in $(seq 1 300); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program_pid" 2>/dev/null && return 1
  quit_status=0
  wait "$tracer_pid" || quit_status=$?
  tracer_pid="" program_pid=""
}

# Ends the traced program and its tracer at once, if they still run.
stop_traced() {
  if [ -n "$tracer_pid" ]; then
    kill -KILL -- "-$tracer_pid" 2>/dev/null || true
    wait "$tracer_pid" 2>/dev/null || true
  fi
  tracer_pid="" program_pid=""
}
