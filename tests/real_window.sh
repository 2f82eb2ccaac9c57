#!/usr/bin/env bash
# The real program in a real X server: type a misspelled word, click the first
# suggestion, read the clipboard, move the window, quit with SIGTERM, check the
# preferences file, relaunch, find the window where it was left and quit with
# Ctrl+Q.
#
# Usage: bash real_window.sh BUILD_DIR SOURCE_DIR
set -uo pipefail

build_dir=$(cd "${1:?usage: real_window.sh BUILD_DIR SOURCE_DIR}" && pwd)
program="$build_dir/bin/wordscout"
word=recieve
moved_left=200
moved_top=150

say() { echo "real_window: $*"; }
# shellcheck source=x_server.bash
source "$(dirname "${BASH_SOURCE[0]}")/x_server.bash"

screenshot() {
    [ -n "$display" ] && command -v import >/dev/null 2>&1 || return 0
    DISPLAY=":$display" import -window root "$1" >/dev/null 2>&1 || true
}

fail() {
    echo "real_window: FAIL: $*" >&2
    screenshot "$build_dir/real_window-failure.png"
    if [ -n "$tmp" ] && [ -s "$tmp/app.log" ]; then
        echo "--- program output (last 40 lines) ---" >&2
        tail -n 40 "$tmp/app.log" >&2
    fi
    [ -n "$display" ] && echo "(screen saved to $build_dir/real_window-failure.png)" >&2
    exit 1
}

for tool in Xvfb xdotool xclip enchant-2 enchant-lsmod-2 timeout; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed (run scripts/install-deps)"
done
[ -x "$program" ] || fail "$program is missing; build first"
rm -f "$build_dir/real_window.png" "$build_dir/real_window-failure.png"

tmp=$(mktemp -d /tmp/wordscout-real-window.XXXXXX) || fail "cannot make a temporary folder"
mkdir -p "$tmp/config" "$tmp/home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
prefs="$tmp/config/wordscout"

# The program sees only what a desktop session would give it: `"${session[@]}"
# COMMAND...` runs COMMAND in it (call set_session again once DISPLAY is known).
set_session() {
    session=(env -i "${sanitizer_settings[@]}" PATH="$PATH" HOME="$tmp/home" LANG=en_US.UTF-8
        XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime" ${display:+DISPLAY=":$display"})
}
set_session

# --- Enchant's own answer, from the dictionary the program uses for "en" -----
# With LANG=en_US the program checks "en" in the locale's own variant when it
# is installed, else in the dictionary tagged exactly "en", else in the first
# regional variant.
dicts=$("${session[@]}" enchant-lsmod-2 -list-dicts 2>/dev/null </dev/null | awk '{print $1}' | sort -u)
if grep -qx 'en_US' <<<"$dicts"; then
    tag=en_US
elif grep -qx 'en' <<<"$dicts"; then
    tag=en
else
    tag=$(grep -m1 '^en_' <<<"$dicts" || true)
fi
[ -n "$tag" ] || fail "no English dictionary is installed for Enchant (run scripts/install-deps)"

answer=$(printf '%s\n' "$word" | "${session[@]}" enchant-2 -d "$tag" -a 2>&1 | grep -m1 '^& ')
expected=$(sed -e 's/^[^:]*: //' -e 's/, .*//' <<<"$answer")
[ -n "$expected" ] || fail "Enchant ($tag) gave no guess for \"$word\": ${answer:-nothing}"
say "Enchant ($tag) suggests \"$expected\" first for \"$word\""

# --- X server -----------------------------------------------------------------
start_xvfb "$tmp"
set_session
say "Xvfb on :$display"

launch() {
    "${session[@]}" "$program" </dev/null >>"$tmp/app.log" 2>&1 &
    app_pid=$!
}

# The program's visible top-level window, once it is mapped.
find_window() {
    window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1)
    [ -n "$window" ]
}

# Sets left, top, width and height from the window's geometry.
read_geometry() {
    left="" top="" width="" height=""
    local key value
    while IFS== read -r key value; do
        case $key in
        X) left=$value ;;
        Y) top=$value ;;
        WIDTH) width=$value ;;
        HEIGHT) height=$value ;;
        esac
    done < <(xdotool getwindowgeometry --shell "$window" 2>/dev/null)
    [ -n "$left" ] && [ -n "$top" ] && [ -n "$width" ] && [ -n "$height" ]
}

# xclip waits for the owner's answer; a program that hangs must not hang the test.
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
clipboard_filled() { [ -n "$(clipboard)" ]; }

# Ends the program with SIGTERM, or with what QUIT... names (e.g. xdotool key
# ctrl+q); it must exit with 0.
quit_program() {
    local how=SIGTERM
    if [ $# -gt 0 ]; then
        how="$*"
        "$@" || fail "could not run: $how"
    else
        kill -TERM "$app_pid" || fail "the program ended before it was asked to quit"
    fi
    still_running() { kill -0 "$app_pid" 2>/dev/null; }
    not_running() { ! still_running; }
    wait_until 30 not_running || fail "the program did not quit within 30 s of $how"
    local status=0
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "the program exited with status $status after $how, not 0"
}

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
screenshot "$build_dir/real_window.png"
[ -n "$clicked" ] || fail "clicking down the suggestion list put nothing on the clipboard (no suggestions shown?)"
copied=$(clipboard)
[ "$copied" = "$expected" ] || fail "the clipboard holds \"$copied\", not Enchant's first guess \"$expected\""
say "clicked the first suggestion; clipboard holds \"$copied\""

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
