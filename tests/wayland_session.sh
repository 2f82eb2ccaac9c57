#!/usr/bin/env bash
# The real program on a Wayland desktop that also offers X (as XWayland does):
# a headless Wayland compositor beside Xvfb, with Qt's Wayland platform
# installed. Unless the user names a platform, the window opens on X, where
# its place can be kept and the About box can fade; a platform the user names
# stays theirs, and without an X display Qt's own choice stands.
#
# Usage: bash wayland_session.sh BUILD_DIR SOURCE_DIR
set -uo pipefail

build_dir=$(cd "${1:?usage: wayland_session.sh BUILD_DIR SOURCE_DIR}" && pwd)
test_name=wayland_session

# shellcheck source=program_session.bash
source "$(dirname "${BASH_SOURCE[0]}")/program_session.bash"

fail() {
    report_failure "$*"
    if [ -n "$tmp" ] && [ -s "$tmp/weston.log" ]; then
        echo "--- compositor output (last 10 lines) ---" >&2
        tail -n 10 "$tmp/weston.log" >&2
    fi
    exit 1
}

prepare_test Xvfb weston xdotool

# Qt takes a Wayland session only when its Wayland platform is installed;
# without it the test could not fail.
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null)
ls "$plugins"/platforms/libqwayland-*.so >/dev/null 2>&1 ||
    fail "Qt's Wayland platform is not installed in ${plugins:-?}/platforms (run scripts/install-deps)"

start_xvfb "$tmp"
x_display=$display
set_session

# A real compositor, without a screen of its own; its socket sits in the
# session's runtime folder.
socket=wayland-wordscout
XDG_RUNTIME_DIR="$tmp/runtime" weston --backend=headless-backend.so --no-config --idle-time=0 \
    --socket="$socket" </dev/null >"$tmp/weston.log" 2>&1 &
extra_pids+=($!)
compositor_ready() { [ -S "$tmp/runtime/$socket" ]; }
wait_until 30 compositor_ready || fail "the Wayland compositor did not start within 30 s"

# A desktop session as KDE Plasma's: both displays named, the session Wayland.
wayland_desktop=(XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=client)

# The program's Wayland window, seen in libwayland's trace of its requests.
on_wayland() { grep -q 'get_toplevel' "$tmp/app.log"; }
on_x() { find_window; }
opened() { on_wayland || on_x; }

# Rows: what the user set, then where the window must open.
rows=(
    "unset|x"
    "QT_QPA_PLATFORM=wayland|wayland"
    "QT_QPA_PLATFORM=xcb|x"
    "no X display|wayland"
    "an X display that no server answers|wayland"
)
for entry in "${rows[@]}"; do
    IFS='|' read -r setting expect <<<"$entry"
    row=$setting
    : >"$tmp/app.log"
    rm -f "$prefs"
    extra=()
    case $setting in
    QT_QPA_PLATFORM=*) extra=("$setting") ;;
    "no X display") display="" && set_session ;;
    "an X display that no server answers") display=65000 && set_session ;;
    esac
    launch "${wayland_desktop[@]}" "${extra[@]}"
    display=$x_display && set_session

    wait_until 60 opened || fail "no window opened within 60 s, on X or on Wayland"
    if [ "$expect" = x ]; then
        on_wayland && fail "the window opened on Wayland, not on X"
        quit_program
        saved_left=$(sed -n 's/^MAINWINDOWLEFT = //p' "$prefs")
        saved_top=$(sed -n 's/^MAINWINDOWTOP = //p' "$prefs")
        [ "${saved_left:--1}" -ge 0 ] && [ "${saved_top:--1}" -ge 0 ] ||
            fail "it saved the place ${saved_left:-none},${saved_top:-none}, which no launch can restore"
        say "($row): the window opened on X and saved its place $saved_left,$saved_top"
    else
        on_x && fail "the window opened on X, not on Wayland"
        quit_program
        say "($row): the window opened on Wayland"
    fi
done
row=""
say "PASS"
