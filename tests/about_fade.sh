#!/usr/bin/env bash
# The About window's fade as the X server sees it. With the focus off the text
# field (nothing else then wakes the program's X connection), every opacity
# step must reach the server when it is set: part-way at 0.6 s, nearly opaque
# at 3 s, held ten seconds, then faded out and closed. Then Escape, pressed
# during the hold, must end it early as a click does: the fade-out at once,
# then the close; on the bare server, then under a window manager.
#
# Usage: bash about_fade.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
# Times and fractions with a full stop, whatever the caller's locale.
export LC_ALL=C

build_dir=$(cd "${1:?usage: about_fade.sh BUILD_DIR SOURCE_DIR}" && pwd)
test_name=about_fade

# shellcheck source=program_session.bash
source "$(dirname "${BASH_SOURCE[0]}")/program_session.bash"

spy_pid=""
stamp_pid=""

fail() {
    report_failure "$*"
    if [ -n "$tmp" ] && [ -s "$tmp/stamped.log" ]; then
        echo "--- opacity changes seen (time, value) ---" >&2
        cat "$tmp/stamped.log" >&2
    fi
    exit 1
}

prepare_test Xvfb xdotool xprop openbox timeout
start_xvfb "$tmp"
set_session
say "Xvfb on :$display"

launch

# The program's main window is the first found; the About box is the 300 x
# 100 one beside it.
find_about() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        [ "$id" = "$window" ] && continue
        if xdotool getwindowgeometry --shell "$id" 2>/dev/null | grep -qx 'WIDTH=300' &&
            xdotool getwindowgeometry --shell "$id" 2>/dev/null | grep -qx 'HEIGHT=100'; then
            about=$id
            return 0
        fi
    done
    return 1
}
wait_until 60 find_window || fail "no window of the program appeared within 60 s"
timeout 20 xdotool windowfocus --sync "$window" || fail "could not focus the main window within 20 s"
read_geometry || fail "cannot read the main window's geometry"
bar=$((height - 100))
[ "$bar" -gt 0 ] || fail "the main window shows no menu bar (height $height)"

# Focus on the suggestion list, away from the text field and its blinking cursor.
xdotool mousemove --window "$window" 150 $((bar + 70)) click 1
# Help > About...: open the first menu, step right to Help, then up from its
# end past Preferences... to About...
xdotool mousemove --window "$window" 12 $((bar / 2)) click 1
sleep 0.5
xdotool key Right
sleep 0.3
xdotool key Up Up Return
read_clock
asked=$now

wait_until 10 find_about || fail "no About window appeared within 10 s of choosing Help > About..."

# Writes every change of the About window's opacity to $tmp/stamped.log,
# stamped with the time it was seen on the clock that never steps (no process
# is started per line, so the stamps do not lag behind a busy machine). The
# first line is the value in force when the watch begins. The spy and the
# stamping each have a number of their own to be stopped by, through a named
# pipe between them.
start_spy() {
    [ -p "$tmp/spy" ] || mkfifo "$tmp/spy" || fail "cannot make a named pipe"
    xprop -spy -id "$about" _NET_WM_WINDOW_OPACITY 2>/dev/null >"$tmp/spy" &
    spy_pid=$!
    extra_pids+=("$spy_pid")
    while IFS= read -r line; do
        case $line in
        *"= "*) value=${line##*= } ;;
        *) value=none ;; # Qt may remove the property at full opacity
        esac
        read_clock
        printf '%s %s\n' "$now" "$value"
    done <"$tmp/spy" >"$tmp/stamped.log" &
    stamp_pid=$!
    extra_pids+=("$stamp_pid")
}

# The stamping ends with the spy's output.
stop_spy() {
    sleep 0.3
    stop_process "$spy_pid"
    wait "$stamp_pid"
    spy_pid=""
    stamp_pid=""
}

about_gone() { ! xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -qx "$about"; }

start_spy
# The box closes itself after about 1.35 + 10 + 1.35 s.
wait_until 40 about_gone || fail "the About window did not close within 40 s"
stop_spy
awk -v a="$asked" '{ printf "%.3f %s\n", $1 - a, $2 }' "$tmp/stamped.log" >"$tmp/opacity.log"
still_running || fail "the program ended while the About window was open"

# The opacity in force at T seconds after About was chosen: the last value seen
# at or before T, as a fraction of fully opaque.
opacity_at() {
    awk -v t="$1" '$1 <= t { v = $2 } END {
        if (v == "") print "unseen"; else if (v == "none") print 1; else printf "%.3f\n", v / 4294967295 }' "$tmp/opacity.log"
}
# On a busy machine finding the box can take longer than 0.6 s; any moment
# of the 1.35 s fade-in shows whether its steps reach the server when set.
watch_began=$(awk 'NR == 1 { print $1 }' "$tmp/opacity.log")
early_at=$(awk -v w="$watch_began" 'BEGIN { print (w > 0.6 ? w : 0.6) }')
awk -v t="$early_at" 'BEGIN { exit !(t < 1.1) }' ||
    fail "the watch on the About window began $watch_began s after About was chosen, too late for its fade-in"
early=$(opacity_at "$early_at")
held=$(opacity_at 3)
say "opacity at $early_at s: $early, at 3 s: $held ($(wc -l <"$tmp/opacity.log") changes seen)"
awk -v o="$early" 'BEGIN { exit !(o != "unseen" && o > 0.05 && o < 0.90) }' ||
    fail "$early_at s after About the X server has opacity $early, not part-way (between 0.05 and 0.90)"
awk -v o="$held" 'BEGIN { exit !(o != "unseen" && o > 0.90) }' ||
    fail "3 s after About the X server has opacity $held, not above 0.90"

# The hold: from the fade-in's last step (transparency 5) to the fade-out's
# first (fully opaque: Qt sets the largest value or removes the property), less
# the 50 ms step on each side.
hold=$(awk '($2 == "none" || $2 == 4294967295) { if (start != "" && stop == "") stop = $1; next }
            $2 > 0.97 * 4294967295 && start == "" { start = $1 }
            END { if (start != "" && stop != "") printf "%.2f\n", stop - start - 0.1 }' "$tmp/opacity.log")
[ -n "$hold" ] || fail "could not see the hold begin and end"
say "hold seen on the X server: $hold s"
# Lateness under load only lengthens it; it must not come short.
awk -v h="$hold" 'BEGIN { exit !(h >= 9.8 && h < 15) }' || fail "the hold lasted $hold s, not 10 s"

quit_program

# --- Escape during the hold -------------------------------------------------
# Largest value of the property: fully opaque.
opaque=4294967295

# True once the last opacity seen is the hold's.
held() { awk -v o="$opaque" 'END { exit !($2 != "" && $2 != "none" && $2 > 0.97 * o && $2 < o) }' "$tmp/stamped.log"; }

# Launches the program, chooses About from the keyboard, and presses Escape
# once the box holds: the fade-out must start at once and the box close.
escape_during_hold() {
    launch
    wait_until 60 find_window || fail "no window of the program appeared within 60 s"
    timeout 20 xdotool windowfocus --sync "$window" || fail "could not focus the main window within 20 s"
    xdotool key --delay 300 alt+h a
    wait_until 10 find_about || fail "no About window appeared within 10 s of Alt+H, A"
    start_spy
    wait_until 10 held || fail "the About window did not come to its hold within 10 s"
    # The hold begins on the fade-in's next step, 50 ms after its last value;
    # a key before that is meant to change nothing. The hold lasts 10 s.
    sleep 1
    read_clock
    pressed=$now
    xdotool key Escape
    # The fade-out takes about 1.35 s; the hold alone would last 10.
    wait_until 5 about_gone || fail "the About window was still open 5 s after Escape during its hold"
    read_clock
    local took
    took=$(awk -v a="$pressed" -v b="$now" 'BEGIN { printf "%.2f", b - a }')
    stop_spy
    still_running || fail "the program ended after Escape on the About window"
    # As after a click: fully opaque, then step by step to nearly invisible.
    local steps
    steps=$(awk -v p="$pressed" -v o="$opaque" '$1 >= p && $2 != "none" && $2 > 0.05 * o && $2 < 0.9 * o' \
        "$tmp/stamped.log" | wc -l)
    [ "$steps" -ge 10 ] || fail "after Escape the box closed with $steps part-way steps, not after its fade-out"
    say "${row:+$row: }Escape during the hold closed the box after ${took} s, through $steps fade-out steps"
    quit_program
}

row="bare server"
escape_during_hold
start_window_manager "$tmp"
row="window manager"
escape_during_hold
row=""
say "PASS"
