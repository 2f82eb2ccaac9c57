#!/usr/bin/env bash
# The real program in a real X server: type a misspelled word, click the first
# suggestion, read the clipboard, click it again once another program has
# taken the clipboard, move the window, quit with SIGTERM, check the
# preferences file, relaunch, find the window where it was left and quit with
# Ctrl+Q.
#
# Usage: bash real_window.sh BUILD_DIR SOURCE_DIR
set -uo pipefail

build_dir=$(cd "${1:?usage: real_window.sh BUILD_DIR SOURCE_DIR}" && pwd)
test_name=real_window
word=recieve
moved_left=200
moved_top=150

# shellcheck source=program_session.bash
source "$(dirname "${BASH_SOURCE[0]}")/program_session.bash"

prepare_test Xvfb xdotool xclip enchant-2 enchant-lsmod-2 timeout
rm -f "$build_dir/real_window.png"

# --- Enchant's own answer, from the dictionary the program uses for "en" -----
enchant_first_guess "$word"
say "Enchant ($tag from $provider) suggests \"$expected\" first for \"$word\""

# --- X server -----------------------------------------------------------------
start_xvfb "$tmp"
set_session
say "Xvfb on :$display"

# --- First run: look up a word, copy a suggestion, move the window -------------
launch
wait_until 60 find_window || fail "no window of the program appeared within 60 s"
title=$(xdotool getwindowname "$window")
[ "$title" = "wordscout" ] || fail "window title is \"$title\", not \"wordscout\""
read_geometry || fail "cannot read the window's geometry"
[ "$width" -eq 320 ] || fail "a first launch opens the window $width pixels wide, not 320"
# Everything above the 100-pixel design area (a menu bar, when there is one).
offset=$((height - 100))

# Focus the window, then click into the text field and type.
timeout 20 xdotool windowfocus --sync "$window" || fail "could not focus the window within 20 s"
xdotool mousemove --window "$window" 100 $((offset + 20)) click 1
xdotool type --delay 40 "$word"

# The list sits 40 pixels down the design area, under its heading, whose
# height depends on the font. Clicking down from the list's top in 3-pixel
# steps reaches the first row before any other; the first click that fills
# the clipboard chose it. A click that is slow to arrive is caught by the
# next steps, which land on the same row.
y=$((offset + 41))
clicked=""
while [ "$y" -lt $((offset + 89)) ]; do
    xdotool mousemove --window "$window" 150 "$y" click 1
    if wait_until 1 clipboard_filled; then
        clicked=$y
        break
    fi
    y=$((y + 3))
done
save_screen "$build_dir/real_window.png"
[ -n "$clicked" ] || fail "clicking down the suggestion list put nothing on the clipboard (no suggestions shown?)"
copied=$(clipboard)
[ "$copied" = "$expected" ] || fail "the clipboard holds \"$copied\", not Enchant's first guess \"$expected\""
say "clicked the first suggestion; clipboard holds \"$copied\""

# Chosen again after another program took the clipboard, it is copied again.
take_clipboard "elsewhere"
xdotool mousemove --window "$window" 150 "$clicked" click 1
wait_until 5 clipboard_is "$expected" ||
    fail "clicking the chosen suggestion again left \"$(clipboard)\" on the clipboard, not \"$expected\""
say "clicked it again after another copy; clipboard holds \"$expected\" again"

xdotool windowmove "$window" "$moved_left" "$moved_top"
moved() { read_geometry && [ "$left" -eq "$moved_left" ] && [ "$top" -eq "$moved_top" ]; }
wait_until 10 moved || fail "the window did not move to $moved_left,$moved_top (it is at $left,$top)"
# The clipboard request reaches the program after the move in the same X event
# stream, so its answer shows that the program has seen the move.
wait_until 10 clipboard_is "$expected" || fail "the program stopped answering for the clipboard after the move"

quit_program
[ -f "$prefs" ] || fail "no preferences file at $prefs after quitting"

# The exact eight lines; only the language row and the version are free.
check_prefs() {
    local line_pattern=(
        '^APPLICATIONNAME = wordscout$'
        '^APPLICATIONVERSION = [0-9]+\.[0-9]+$'
        "^MAINWINDOWLEFT = $moved_left\$"
        "^MAINWINDOWTOP = $moved_top\$"
        '^MAINWINDOWWIDTH = 320$'
        '^MAINWINDOWHEIGHT = 100$'
        '^LANGUAGEPOPUPMENUINDEX = [0-9]+$'
        '^CHECKFORUPDATE = False$'
    )
    local count
    count=$(wc -l <"$prefs")
    [ "$count" -eq 8 ] || fail "$1: the preferences file has $count lines, not 8:
$(cat "$prefs")"
    local i=0 line
    while IFS= read -r line; do
        grep -qE "${line_pattern[$i]}" <<<"$line" ||
            fail "$1: line $((i + 1)) of the preferences file is \"$line\", expected ${line_pattern[$i]}"
        i=$((i + 1))
    done <"$prefs"
}
check_prefs "after the first run"
language_line=$(grep '^LANGUAGEPOPUPMENUINDEX' "$prefs")
say "preferences saved with the window at $moved_left,$moved_top"

# --- Second run: the window opens where it was left -----------------------------
launch
wait_until 60 find_window || fail "no window appeared within 60 s on relaunch"
read_geometry || fail "cannot read the window's geometry"
[ "$left" -eq "$moved_left" ] && [ "$top" -eq "$moved_top" ] ||
    fail "relaunched window is at $left,$top, not where it was moved to ($moved_left,$moved_top)"
[ "$width" -eq 320 ] || fail "relaunched window is $width pixels wide, not 320"
say "relaunched window is at $left,$top"

timeout 20 xdotool windowfocus --sync "$window" || fail "could not focus the relaunched window within 20 s"
quit_program xdotool key ctrl+q
check_prefs "after the second run"
[ "$(grep '^LANGUAGEPOPUPMENUINDEX' "$prefs")" = "$language_line" ] ||
    fail "the language row changed between runs: $language_line, then $(grep '^LANGUAGEPOPUPMENUINDEX' "$prefs")"
say "PASS"
