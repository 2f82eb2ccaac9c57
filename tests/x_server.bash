# Sourced by the real-program tests (not a test of its own): polling, a
# private X server, and the cleanup of what the test started. The test keeps
# its temporary folder in `tmp` and the running program in `app_pid`; any
# other process it starts goes into `extra_pids`. All are stopped or removed
# when the test exits. The caller defines fail MESSAGE.

# shellcheck source=polling.bash
source "$(dirname "${BASH_SOURCE[0]}")/polling.bash"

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

# Starts a window manager (openbox, with its default settings rather than the
# user's own, or with the settings file CONFIG) on the private X server and
# waits until it manages windows. Its files go to FOLDER.
start_window_manager() {
    local folder=$1 config=${2:-}
    mkdir -p "$folder/wm-config"
    XDG_CONFIG_HOME="$folder/wm-config" openbox --sm-disable ${config:+--config-file "$config"} \
        </dev/null >"$folder/openbox.log" 2>&1 &
    extra_pids+=($!)
    wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    wait_until 30 wm_running || fail "the window manager did not start within 30 s: $(tail -n 5 "$folder/openbox.log")"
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
