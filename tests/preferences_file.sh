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
test_name=preferences_file

# shellcheck source=program_session.bash
source "$(dirname "${BASH_SOURCE[0]}")/program_session.bash"

# The case under way, named before each of its failures.
step=""
fail() {
    report_failure "${step:+$step: }$*"
    exit 1
}

prepare_test Xvfb xdotool xprop prlimit cmp
start_xvfb "$tmp"
set_session

# Started as a shell with "ulimit -f" would leave it: the file-size signal
# ignored, so that a write past the limit fails instead of killing.
start_program() { launch bash -c 'trap "" XFSZ; exec "$0"'; }

message_shown() { dialog_window >/dev/null; }

# SIGTERM, the message, its box closed, then the program's end with status 0.
quit_expecting_message() {
    terminate
    wait_until 30 message_shown || fail "no message box within 30 s of SIGTERM"
    xdotool key Return
    wait_for_quit "closing the message"
}

# SIGTERM and the program's end with status 0, with no message on the way.
quit_silently() {
    terminate
    wait_for_quit "SIGTERM (a message box?)"
}

# Ticks "Reset the preferences at next launch." on the Preferences sheet and
# closes it with OK. The sheet is the last item of the second menu, reached
# from the first menu's title at the window's top left; its controls stand
# where the sheet puts them.
ask_for_reset() {
    local main sheet
    main=$(visible_windows | head -n 1)
    timeout 20 xdotool windowfocus --sync "$main" || fail "could not focus the window within 20 s"
    # A click that comes before the window takes input is tried again.
    menu_open() { [ "$(visible_windows | wc -l)" -gt 1 ]; }
    local tries=0
    until menu_open; do
        [ $((tries += 1)) -le 5 ] || fail "the menu did not open"
        xdotool mousemove --window "$main" 12 8 click 1
        wait_until 2 menu_open
    done
    xdotool key Right Up Return
    wait_until 10 message_shown || fail "the Preferences sheet did not open"
    sheet=$(dialog_window)
    xdotool mousemove --window "$sheet" 17 65 click 1
    xdotool mousemove --window "$sheet" 285 100 click 1
    sheet_closed() { ! message_shown; }
    wait_until 10 sheet_closed || fail "the Preferences sheet did not close on OK"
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
step="full disk"
printf 'APPLICATIONNAME = wordscout\nAPPLICATIONVERSION = 0.9\nMAINWINDOWLEFT = 40\nMAINWINDOWTOP = 50\nMAINWINDOWWIDTH = 400\nMAINWINDOWHEIGHT = 150\nLANGUAGEPOPUPMENUINDEX = -1\nCHECKFORUPDATE = False\n' >"$prefs"
cp "$prefs" "$tmp/old"
start_program
wait_until 60 find_window || fail "no window appeared within 60 s"
prlimit --pid "$app_pid" --fsize=0 || fail "cannot limit the program's file size"
quit_expecting_message
cmp -s "$prefs" "$tmp/old" || fail "the preferences file changed: $(describe "$prefs"), $(wc -c <"$prefs") bytes"
say "a full disk at quit left the old file as it was"

# --- A named pipe in the file's place ----------------------------------------------
step="named pipe"
rm -f "$prefs"
mkfifo "$prefs" || fail "cannot make a named pipe"
start_program
wait_until 60 find_window || fail "no window appeared within 60 s (the launch waits on the pipe?)"
quit_expecting_message
[ "$(describe "$prefs")" = "fifo" ] || fail "the pipe was replaced by: $(describe "$prefs")"
say "a named pipe was passed over at launch and left in place at quit"

# --- A link to a device in the file's place (where devices can be made) ----------
step="link to a device"
rm -f "$prefs"
if mknod "$tmp/device" c 1 3 2>/dev/null; then
    ln -s "$tmp/device" "$prefs"
    before=$(describe "$prefs")
    start_program
    wait_until 60 find_window || fail "no window appeared within 60 s"
    quit_expecting_message
    [ "$(describe "$prefs")" = "$before" ] || fail "it became: $(describe "$prefs")"
    say "a link to a device was left as it was"
else
    say "skipped the link to a device: this system does not let the test make one"
fi

# --- A reset through a link: the file goes, the link stays --------------------------
step="reset through a link"
rm -f "$prefs"
mkdir -p "$tmp/kept"
cp "$tmp/old" "$tmp/kept/settings"
ln -s "$tmp/kept/settings" "$prefs"
start_program
wait_until 60 find_window || fail "no window appeared within 60 s"
ask_for_reset
quit_silently
[ "$(readlink "$prefs")" = "$tmp/kept/settings" ] || fail "the link became: $(describe "$prefs")"
[ ! -e "$tmp/kept/settings" ] || fail "the file it points to is still there: $(describe "$prefs")"
step="after the reset"
start_program
wait_until 60 find_window || fail "no window appeared within 60 s"
quit_silently
[ "$(readlink "$prefs")" = "$tmp/kept/settings" ] || fail "the link became: $(describe "$prefs")"
grep -qx 'APPLICATIONNAME = wordscout' "$tmp/kept/settings" 2>/dev/null \
    || fail "the next quit wrote no file through the link: $(describe "$prefs")"
say "a reset through a link removed the file it points to and kept the link; the next quit wrote through it"

# --- A reset with a named pipe in the file's place: the pipe stays -----------------
step="reset on a pipe"
rm -f "$prefs"
mkfifo "$prefs" || fail "cannot make a named pipe"
start_program
wait_until 60 find_window || fail "no window appeared within 60 s"
ask_for_reset
quit_silently
[ "$(describe "$prefs")" = "fifo" ] || fail "the pipe became: $(describe "$prefs")"
say "a reset left a named pipe in the file's place as it was"

step=""
say "PASS"
