# Shared by the shell tests that run the real program under Xvfb (sourced,
# not a test of its own). The test keeps in `tmp`, `xvfb_pid` and `app_pid`
# its temporary folder, its X server and the running program; all three are
# cleared here and stopped or removed when the test exits.

tmp=""
xvfb_pid=""
app_pid=""

stop_started() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
        kill -KILL "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null
    fi
    if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
        kill -TERM "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    [ -n "$tmp" ] && rm -rf "$tmp"
}
trap stop_started EXIT
trap 'exit 130' INT TERM HUP

# Runs COMMAND... every 0.1 s until it succeeds; false after SECONDS.
wait_until() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
