#!/usr/bin/env bash
# The real program in a real X server, used by keyboard alone: the first Down
# or Up on the suggestion list chooses the first guess, and Return or Space
# copies the chosen guess again; Alt+E and Alt+H open the Edit and Help menus,
# Edit offering what the selected word allows and leaving it selected; no
# Alt+letter types into the word or switches the language.
#
# Usage: bash keyboard.sh BUILD_DIR SOURCE_DIR
set -uo pipefail

build_dir=$(cd "${1:?usage: keyboard.sh BUILD_DIR SOURCE_DIR}" && pwd)
test_name=keyboard
word=recieve

# shellcheck source=program_session.bash
source "$(dirname "${BASH_SOURCE[0]}")/program_session.bash"

prepare_test Xvfb xdotool xclip enchant-2 enchant-lsmod-2 timeout
enchant_first_guess "$word"
start_xvfb "$tmp"
set_session

language_row() { sed -n 's/^LANGUAGEPOPUPMENUINDEX = //p' "$prefs"; }

start() {
    launch
    wait_until 60 find_window || fail "no window of the program appeared within 60 s"
    timeout 20 xdotool windowfocus --sync "$window" || fail "could not focus the window within 20 s"
}

# The row the program opens with on this machine, saved by a run without keys.
start
quit_program
opening_row=$(language_row)
[ -n "$opening_row" ] || fail "the first run saved no language row"

# --- Alt+letter on the popup never picks a language ----------------------------
# Under LANG=en_US the popup opens on an English row; F starts French, which
# install-deps installs, so the popup's own search would move to an F row.
"${session[@]}" enchant-lsmod-2 -list-dicts </dev/null 2>/dev/null | grep -q '^fr' ||
    fail "no French dictionary is installed for Enchant (run scripts/install-deps)"
start
# The word field has the focus when the window opens; Tab reaches the popup.
# No menu has opened yet, so the key reaches the popup or the menus alone.
xdotool key Tab
xdotool key alt+f
quit_program
[ "$(language_row)" = "$opening_row" ] ||
    fail "Alt+F on the popup saved language row $(language_row), not the row it opened with ($opening_row)"
say "Alt+F on the popup left the language row ($opening_row) as it was"

# --- Down on the list chooses the first guess ----------------------------------
start
# The word field has the focus when the window opens; Tab reaches the popup,
# then the list.
xdotool type --delay 40 "$word"
xdotool key Tab Tab Down
wait_until 10 clipboard_filled || fail "Down on the suggestion list put nothing on the clipboard"
[ "$(clipboard)" = "$expected" ] ||
    fail "\"$word\", Tab, Tab, Down put \"$(clipboard)\" on the clipboard, not the first guess \"$expected\""
say "Down on the list copied the first guess \"$expected\""

# --- Return or Space copies the chosen guess again -----------------------------
for key in Return space; do
    take_clipboard "elsewhere"
    xdotool key "$key"
    wait_until 5 clipboard_is "$expected" ||
        fail "$key on the chosen guess left \"$(clipboard)\" on the clipboard, not \"$expected\""
done
say "Return and Space copied the chosen guess again after another copy"

# --- The first Up on a list without a selection chooses the first guess ---------
# Back in the field, a new lookup leaves the list without a selection.
take_clipboard "elsewhere"
xdotool key shift+Tab shift+Tab End x BackSpace Tab Tab Up
wait_until 5 clipboard_is "$expected" ||
    fail "the first Up on the list left \"$(clipboard)\" on the clipboard, not the first guess \"$expected\""
say "the first Up on the list copied the first guess"

# True when the field's whole text is the word, read through the clipboard
# (Select all, Copy); the clipboard then holds what the field holds.
field_holds_word() {
    xdotool key ctrl+a ctrl+c
    wait_until 5 clipboard_is "$word"
}

# The left edge of the program's open menu, a window beside the main one.
open_menu_left() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        [ "$id" = "$window" ] && continue
        menu_left=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | sed -n 's/^X=//p')
        [ -n "$menu_left" ] && return 0
    done
    return 1
}
no_menu_open() { ! open_menu_left; }

# --- Edit by Alt+E acts on the selected word, and leaves it selected -----------
# Back in the field, the word selected. After Alt+E and Escape (one for the
# menu, one for the bar) the word is still selected: Ctrl+C copies it.
xdotool key shift+Tab shift+Tab
take_clipboard "elsewhere"
xdotool key alt+e
wait_until 5 open_menu_left || fail "Alt+E opened no menu"
xdotool key Escape
wait_until 5 no_menu_open || fail "Escape left the Edit menu open"
xdotool key Escape ctrl+c
wait_until 5 clipboard_is "$word" ||
    fail "after Alt+E and Escape, Ctrl+C left \"$(clipboard)\" on the clipboard, not \"$word\" (selection lost?)"
# Copy is offered, as it is to a click on Edit: Alt+E, C copies the word.
xdotool key shift+Tab Tab
take_clipboard "elsewhere"
xdotool key alt+e
wait_until 5 open_menu_left || fail "Alt+E opened no menu"
xdotool key c
wait_until 5 clipboard_is "$word" ||
    fail "Alt+E, C with the word selected left \"$(clipboard)\" on the clipboard, not \"$word\" (Copy not offered?)"
wait_until 5 no_menu_open || fail "the Edit menu stayed open after Copy"
say "Alt+E offered Copy for the selected word, which stayed selected after Escape"

# --- Alt+letter never types ----------------------------------------------------
# The word selected in the field.
xdotool key ctrl+a
# Alt+Z belongs to no menu.
xdotool key alt+z
# Alt+E opens Edit and Alt+H opens Help, to its right; Escape closes them.
xdotool key alt+e
wait_until 5 open_menu_left || fail "Alt+E opened no menu"
edit_left=$menu_left
xdotool key Escape
wait_until 5 no_menu_open || fail "Escape left the Edit menu open"
xdotool key alt+h
wait_until 5 open_menu_left || fail "Alt+H opened no menu"
[ "$menu_left" -gt "$edit_left" ] || fail "Alt+H opened a menu at $menu_left, not right of Edit's at $edit_left"
xdotool key Escape
wait_until 5 no_menu_open || fail "Escape left the Help menu open"
field_holds_word || fail "Alt+Z, Alt+E and Alt+H with the word selected left \"$(clipboard)\" in the field, not \"$word\""
say "Alt+Z, Alt+E and Alt+H left the word as it was"

quit_program
say "PASS"
