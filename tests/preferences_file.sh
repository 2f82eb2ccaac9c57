#!/usr/bin/env bash
# The real program in a real X server against a hostile preferences file:
# a full disk at quit, a named pipe in the file's place, a link to a device.
# Each time the window must appear, the quit must show a message box (its
# text, "The preferences file could not be created.", is checked by
# test_preferences_values) and leave what was there exactly as it was.
# Then a reset asked on the Preferences sheet: through a link it removes the
# file the link points to and keeps the link, which the next quit writes
# through again; a named pipe stays.
#
# Usage: bash preferences_file.sh BUILD_DIR SOURCE_DIR
set -uo pipefail

build_dir=$(cd "${1:?usage: preferences_file.sh BUILD_DIR SOURCE_DIR}" && pwd)
program="$build_dir/bin/wordscout"

say() { echo "preferences_file: $*"; }

# shellcheck source=x_server.bash
source "$(dirname "${BASH_SOURCE[0]}")/x_server.bash"

fail() {
    echo "preferences_file: FAIL: $*" >&2
    if [ -n "$tmp" ] && [ -s "$tmp/app.log" ]; then
        echo "--- program output (last 40 lines) ---" >&2
        tail -n 40 "$tmp/app.log" >&2
    fi
    exit 1
}

for tool in Xvfb xdotool xprop prlimit cmp; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed (run scripts/install-deps)"
done
[ -x "$program" ] || fail "$program is missing; build first"

tmp=$(mktemp -d /tmp/wordscout-preferences-file.XXXXXX) || fail "cannot make a temporary folder"
mkdir -p "$tmp/config" "$tmp/home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
prefs="$tmp/config/wordscout"

start_xvfb "$tmp"

# Started as a shell with "ulimit -f" would leave it: the file-size signal
# ignored, so that a write past the limit fails instead of killing.
launch() {
    env -i "${sanitizer_settings[@]}" PATH="$PATH" HOME="$tmp/home" LANG=en_US.UTF-8 XDG_CONFIG_HOME="$tmp/config" \
        XDG_RUNTIME_DIR="$tmp/runtime" DISPLAY="$DISPLAY" \
        bash -c 'trap "" XFSZ; exec "$0"' "$program" </dev/null >>"$tmp/app.log" 2>&1 &
    app_pid=$!
}

visible_windows() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null; }
window_shown() { [ -n "$(visible_windows)" ]; }

# Prints the program's dialog window (a message box or the Preferences
# sheet); false when none is shown.
dialog_window() {
    local window
    for window in $(visible_windows); do
        if xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then
            echo "$window"
            return 0
        fi
    done
    return 1
}
message_shown() { dialog_window >/dev/null; }

# Usage: wait_for_end LABEL AFTER: the program must end with status 0 within
# 30 s of AFTER (what the test last did).
wait_for_end() {
    local after=$2
    not_running() { ! kill -0 "$app_pid" 2>/dev/null; }
    wait_until 30 not_running || fail "$1: the program did not end within 30 s of $after"
    local status=0
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "$1: the program exited with status $status, not 0"
}

# SIGTERM, the message, its box closed, then the program's end with status 0.
quit_expecting_message() {
    kill -TERM "$app_pid" || fail "$1: the program ended before it was asked to quit"
    wait_until 30 message_shown || fail "$1: no message box within 30 s of SIGTERM"
    xdotool key Return
    wait_for_end "$1" "closing the message"
}

# SIGTERM and the program's end with status 0, with no message on the way.
quit_silently() {
    kill -TERM "$app_pid" || fail "$1: the program ended before it was asked to quit"
    wait_for_end "$1" "SIGTERM (a message box?)"
}

# Ticks "Reset the preferences at next launch." on the Preferences sheet and
# closes it with OK. The sheet is the last item of the second menu, reached
# from the first menu's title at the window's top left; its controls stand
# where the sheet puts them.
ask_for_reset() {
    local main sheet
    main=$(visible_windows | head -n 1)
    timeout 20 xdotool windowfocus --sync "$main" || fail "$1: could not focus the window within 20 s"
    # A click that comes before the window takes input is tried again.
    menu_open() { [ "$(visible_windows | wc -l)" -gt 1 ]; }
    local tries=0
    until menu_open; do
        [ $((tries += 1)) -le 5 ] || fail "$1: the menu did not open"
        xdotool mousemove --window "$main" 12 8 click 1
        wait_until 2 menu_open
    done
    xdotool key Right Up Return
    wait_until 10 message_shown || fail "$1: the Preferences sheet did not open"
    sheet=$(dialog_window)
    xdotool mousemove --window "$sheet" 17 65 click 1
    xdotool mousemove --window "$sheet" 285 100 click 1
    sheet_closed() { ! message_shown; }
    wait_until 10 sheet_closed || fail "$1: the Preferences sheet did not close on OK"
}

# What stands at PATH: the kind of node, and for a file its content's digest.
describe() {
    if [ -L "$1" ]; then
        echo "link to $(readlink "$1"): $(describe "$(readlink -f "$1")")"
    else
        stat -c '%F' "$1" 2>/dev/null || echo "nothing"
    fi
}

# --- A full disk at quit: the old file stays byte for byte ----------------------
printf 'APPLICATIONNAME = wordscout\nAPPLICATIONVERSION = 0.9\nMAINWINDOWLEFT = 40\nMAINWINDOWTOP = 50\nMAINWINDOWWIDTH = 400\nMAINWINDOWHEIGHT = 150\nLANGUAGEPOPUPMENUINDEX = -1\nCHECKFORUPDATE = False\n' >"$prefs"
cp "$prefs" "$tmp/old"
launch
wait_until 60 window_shown || fail "full disk: no window appeared within 60 s"
prlimit --pid "$app_pid" --fsize=0 || fail "full disk: cannot limit the program's file size"
quit_expecting_message "full disk"
cmp -s "$prefs" "$tmp/old" || fail "full disk: the preferences file changed: $(describe "$prefs"), $(wc -c <"$prefs") bytes"
say "a full disk at quit left the old file as it was"

# --- A named pipe in the file's place ----------------------------------------------
rm -f "$prefs"
mkfifo "$prefs" || fail "cannot make a named pipe"
launch
wait_until 60 window_shown || fail "named pipe: no window appeared within 60 s (the launch waits on the pipe?)"
quit_expecting_message "named pipe"
[ "$(describe "$prefs")" = "fifo" ] || fail "named pipe: the pipe was replaced by: $(describe "$prefs")"
say "a named pipe was passed over at launch and left in place at quit"

# --- A link to a device in the file's place (where devices can be made) ----------
rm -f "$prefs"
if mknod "$tmp/device" c 1 3 2>/dev/null; then
    ln -s "$tmp/device" "$prefs"
    before=$(describe "$prefs")
    launch
    wait_until 60 window_shown || fail "link to a device: no window appeared within 60 s"
    quit_expecting_message "link to a device"
    [ "$(describe "$prefs")" = "$before" ] || fail "link to a device: it became: $(describe "$prefs")"
    say "a link to a device was left as it was"
else
    say "skipped the link to a device: this system does not let the test make one"
fi

# --- A reset through a link: the file goes, the link stays --------------------------
rm -f "$prefs"
mkdir -p "$tmp/kept"
cp "$tmp/old" "$tmp/kept/settings"
ln -s "$tmp/kept/settings" "$prefs"
launch
wait_until 60 window_shown || fail "reset through a link: no window appeared within 60 s"
ask_for_reset "reset through a link"
quit_silently "reset through a link"
[ "$(readlink "$prefs")" = "$tmp/kept/settings" ] || fail "reset through a link: the link became: $(describe "$prefs")"
[ ! -e "$tmp/kept/settings" ] || fail "reset through a link: the file it points to is still there: $(describe "$prefs")"
launch
wait_until 60 window_shown || fail "after the reset: no window appeared within 60 s"
quit_silently "after the reset"
[ "$(readlink "$prefs")" = "$tmp/kept/settings" ] || fail "after the reset: the link became: $(describe "$prefs")"
grep -qx 'APPLICATIONNAME = wordscout' "$tmp/kept/settings" 2>/dev/null \
    || fail "after the reset: the next quit wrote no file through the link: $(describe "$prefs")"
say "a reset through a link removed the file it points to and kept the link; the next quit wrote through it"

# --- A reset with a named pipe in the file's place: the pipe stays -----------------
rm -f "$prefs"
mkfifo "$prefs" || fail "cannot make a named pipe"
launch
wait_until 60 window_shown || fail "reset on a pipe: no window appeared within 60 s"
ask_for_reset "reset on a pipe"
quit_silently "reset on a pipe"
[ "$(describe "$prefs")" = "fifo" ] || fail "reset on a pipe: the pipe became: $(describe "$prefs")"
say "a reset left a named pipe in the file's place as it was"

say "PASS"
