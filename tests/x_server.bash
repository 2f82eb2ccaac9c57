# Sourced by the real-program tests (not a test of its own): polling, a
# private X server, and the cleanup of what the test started. The test keeps
# its temporary folder in `tmp` and the running program in `app_pid`; any
# other process it starts goes into `extra_pids`. All are stopped or removed
# when the test exits. The caller defines fail MESSAGE.

# The sanitizers' settings, as `NAME=value` words for a program started with
# `env -i`, so that a sanitized build reports (and suppresses) as its caller
# asked.
sanitizer_settings=()
for setting in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    [ -n "${!setting:-}" ] && sanitizer_settings+=("$setting=${!setting}")
done
unset setting

tmp=""
app_pid=""
extra_pids=()
xvfb_pid=""
display=""

# Sets `now` to the seconds since boot, to a hundredth ("358.33"). The wall
# clock (bash's SECONDS, EPOCHREALTIME) may be stepped while a test runs; this
# clock never is, and it is read without starting a process.
read_clock() {
    local rest
    read -r now rest </proc/uptime
}

# Sets `now_centis` to read_clock's time in hundredths of a second.
read_clock_centis() {
    read_clock
    now_centis=$((10#${now/./}))
}

# Runs COMMAND... every 0.1 s until it succeeds; false after SECONDS.
wait_until() {
    local seconds=$1
    shift
    local now now_centis
    read_clock_centis
    local deadline=$((now_centis + seconds * 100))
    until "$@"; do
        read_clock_centis
        [ "$now_centis" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# Fails unless every TOOL is installed.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed (run scripts/install-deps)"
    done
}

# Ends process PID, if it still runs, and reaps it.
stop_process() {
    local pid=$1
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
}

# Starts Xvfb with a 1280 x 800 screen on a display it picks itself, so that
# parallel runs never collide; sets display and xvfb_pid and exports DISPLAY.
# Its files go to FOLDER. It does not reset when its last client leaves: a
# reset drops every client still connecting, such as a program starting just
# as a test's xdotool or xprop leaves.
start_xvfb() {
    local folder=$1
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$folder/display" </dev/null >"$folder/xvfb.log" 2>&1 &
    xvfb_pid=$!
    display_ready() { grep -qE '^[0-9]+$' "$folder/display" 2>/dev/null; }
    wait_until 30 display_ready || fail "Xvfb did not start within 30 s: $(tail -n 5 "$folder/xvfb.log")"
    display=$(cat "$folder/display")
    export DISPLAY=":$display"
}

stop_started() {
    local pid
    for pid in "${extra_pids[@]}"; do
        stop_process "$pid"
    done
    stop_process "$app_pid"
    if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
        kill -TERM "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    [ -n "$tmp" ] && rm -rf "$tmp"
}
trap stop_started EXIT
trap 'exit 130' INT TERM HUP
