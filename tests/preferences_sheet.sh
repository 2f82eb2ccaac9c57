#!/usr/bin/env bash
# The real program's Preferences sheet under a window manager, which draws a
# close box on it and offers Alt+F4 whatever the sheet asks. The sheet asks
# for no close function; Escape and the window manager's close each close it
# as OK does, leaving the main window and the program running; Alt with the
# marked letters ticks the boxes and presses OK, as the preferences file shows
# at quit.
#
# Usage: bash preferences_sheet.sh BUILD_DIR SOURCE_DIR
set -uo pipefail

build_dir=$(cd "${1:?usage: preferences_sheet.sh BUILD_DIR SOURCE_DIR}" && pwd)
test_name=preferences_sheet

# shellcheck source=program_session.bash
source "$(dirname "${BASH_SOURCE[0]}")/program_session.bash"

prepare_test Xvfb xdotool xprop openbox timeout
start_xvfb "$tmp"
set_session
start_window_manager "$tmp"

start() {
    launch
    wait_until 60 find_window || fail "no window of the program appeared within 60 s"
    timeout 20 xdotool windowfocus --sync "$window" || fail "could not focus the window within 20 s"
}

sheet_shown() { dialog_window >/dev/null; }
sheet_gone() { ! sheet_shown; }
main_window_shown() { visible_windows | grep -qx "$window"; }

# Help > Preferences... by its access keys; sets sheet.
open_sheet() {
    xdotool key --delay 300 alt+h p
    wait_until 10 sheet_shown || fail "Alt+H, P opened no Preferences sheet"
    sheet=$(dialog_window)
}

# After HOW, the sheet must close and leave the main window and the program.
expect_closed_by() {
    wait_until 5 sheet_gone || fail "the Preferences sheet was still open 5 s after $1"
    main_window_shown || fail "the main window went with the sheet after $1"
    still_running || fail "the program ended after $1"
    say "$1 closed the sheet; the main window stays"
}

saved_update_choice() { sed -n 's/^CHECKFORUPDATE = //p' "$prefs"; }

# --- The sheet asks for no close function ----------------------------------------
start
open_sheet
# flags, functions, decorations, ...: the functions count (flag bit 1) and
# hold neither "all" (bit 1) nor close (bit 32).
hints=$(xprop -id "$sheet" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/^_MOTIF_WM_HINTS([^)]*) = //p')
IFS=', ' read -r hint_flags hint_functions _ <<<"$hints"
[ -n "$hint_functions" ] && (((hint_flags & 1) && !(hint_functions & 0x21))) ||
    fail "the sheet's _MOTIF_WM_HINTS (${hints:-none}) do not tell the window manager that it has no close function"
say "the sheet's _MOTIF_WM_HINTS ($hints) leave out the close function"

# --- Escape, and the window manager's close (Alt+F4) -------------------------------
# Alt+A ticks the update box first; the wait lets its click land.
xdotool key --delay 500 alt+a
xdotool key Escape
expect_closed_by "Escape"
open_sheet
xdotool key alt+F4
expect_closed_by "Alt+F4 (the window manager's close)"
quit_program
[ "$(saved_update_choice)" = True ] ||
    fail "after Alt+A on the sheet the file holds CHECKFORUPDATE = $(saved_update_choice), not True"
say "Alt+A ticked the update box, and it held through Escape"

# --- Alt+R ticks the reset box and Alt+O presses OK ---------------------------------
# No update check at the next launch.
sed -i 's/^CHECKFORUPDATE = True$/CHECKFORUPDATE = False/' "$prefs"
start
open_sheet
xdotool key --delay 500 alt+r alt+o
expect_closed_by "Alt+O"
quit_program
[ ! -e "$prefs" ] || fail "after Alt+R on the sheet the quit kept the preferences file instead of resetting it"
say "Alt+R ticked the reset box: the quit removed the preferences file"
say "PASS"
