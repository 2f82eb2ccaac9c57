#!/usr/bin/env bash
# The real program in a real X server, started with saved places and sizes
# that no screen can show: the window's frame must open inside the screen, the
# program must stay small, SIGTERM must end it within 2 s, and what it saves
# must open inside the screen too. A place and size that fit come back exactly
# as saved. Each row runs on the bare server, then under a window manager.
#
# Usage: bash saved_geometry.sh BUILD_DIR SOURCE_DIR
set -uo pipefail

build_dir=$(cd "${1:?usage: saved_geometry.sh BUILD_DIR SOURCE_DIR}" && pwd)
test_name=saved_geometry
# Xvfb's screen (x_server.bash).
screen_width=1280
screen_height=800
# A 320 x 100 window takes some tens of MB; a window the size of the saved
# values would take gigabytes for its pixels.
memory_limit_kb=$((300 * 1024))

# shellcheck source=program_session.bash
source "$(dirname "${BASH_SOURCE[0]}")/program_session.bash"

prepare_test Xvfb xdotool xwininfo xprop openbox timeout
start_xvfb "$tmp"
set_session

# The program's peak resident memory so far, in kB (0 once it has ended).
peak_kb() {
    local value
    value=$(awk '/^VmHWM:/ {print $2}' "/proc/$app_pid/status" 2>/dev/null)
    echo "${value:-0}"
}

# True once the window is mapped; fails the test as soon as the program grows
# past the limit, and stops it there, before it takes the machine's memory.
window_or_too_big() {
    local kb
    kb=$(peak_kb)
    if [ "$kb" -gt "$memory_limit_kb" ]; then
        stop_process "$app_pid"
        fail "the program's memory rose to $((kb / 1024)) MB"
    fi
    find_window
}

write_prefs() {
    printf 'APPLICATIONNAME = wordscout\nAPPLICATIONVERSION = 1.0\nMAINWINDOWLEFT = %s\nMAINWINDOWTOP = %s\nMAINWINDOWWIDTH = %s\nMAINWINDOWHEIGHT = %s\nLANGUAGEPOPUPMENUINDEX = -1\nCHECKFORUPDATE = False\n' \
        "$@" >"$prefs"
}

saved() { sed -n "s/^$1 = //p" "$prefs"; }

inside_screen() {
    [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le "$screen_width" ] && [ $(($2 + $4)) -le "$screen_height" ]
}

# Sets frame to the window's frame on the screen (left top width height): the
# window itself and the decorations a window manager put around it.
read_frame() {
    local x y w h extents l=0 r=0 t=0 b=0
    x=$(xwininfo -id "$window" 2>/dev/null | sed -n 's/^ *Absolute upper-left X: *//p')
    y=$(xwininfo -id "$window" 2>/dev/null | sed -n 's/^ *Absolute upper-left Y: *//p')
    read_geometry && [ -n "$x" ] && [ -n "$y" ] || return 1
    w=$width h=$height
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p')
    [ -n "$extents" ] && IFS=', ' read -r l r t b <<<"$extents"
    frame="$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

frame_inside() {
    window_or_too_big || return 1
    read_frame || return 1
    # shellcheck disable=SC2086
    inside_screen $frame
}

# One launch with the saved LEFT TOP WIDTH HEIGHT; EXPECT is "same" when the
# window must come back exactly so.
run_row() {
    local s_left=$1 s_top=$2 s_width=$3 s_height=$4 expect=$5
    write_prefs "$s_left" "$s_top" "$s_width" "$s_height"
    : >"$tmp/app.log"
    launch
    wait_until 60 window_or_too_big || fail "no window of the program appeared within 60 s"
    # A window far beyond the screen shows in its memory within moments of
    # appearing; under a window manager the frame is held once decorated.
    wait_until 5 frame_inside || fail "the window's frame ($frame) is not inside the $screen_width x $screen_height screen"
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        frame_inside || fail "the window's frame ($frame) left the screen"
        sleep 0.1
    done
    if [ "$expect" = same ]; then
        read -r f_left f_top _ <<<"$frame"
        [ "$f_left" -eq "$s_left" ] && [ "$f_top" -eq "$s_top" ] && [ "$width" -eq "$s_width" ] ||
            fail "the window opened with its frame at $f_left,$f_top and $width wide, not as saved"
    fi
    peak=$(peak_kb)

    read_clock_centis
    sent=$now_centis
    quit_program
    read_clock_centis
    took=$((now_centis - sent))
    [ "$took" -le 200 ] || fail "the program took ${took}0 ms to end after SIGTERM, more than 2 s"

    s2_left=$(saved MAINWINDOWLEFT) s2_top=$(saved MAINWINDOWTOP)
    s2_width=$(saved MAINWINDOWWIDTH) s2_height=$(saved MAINWINDOWHEIGHT)
    inside_screen "$s2_left" "$s2_top" "$s2_width" "$s2_height" ||
        fail "it saved $s2_left,$s2_top, $s2_width x $s2_height: not inside the screen"
    if [ "$expect" = same ]; then
        [ "$s2_left $s2_top $s2_width $s2_height" = "$s_left $s_top $s_width $s_height" ] ||
            fail "it saved $s2_left,$s2_top, $s2_width x $s2_height, not the values it opened with"
    fi
    say "($row): frame $frame; peak memory $((peak / 1024)) MB; saved $s2_left,$s2_top, $s2_width x $s2_height"
}

# Rows: saved left, top, width and height, and what must come back.
rows=(
    "0 0 32767 32767 held"
    "100 100 2147483647 2147483647 held"
    "100000 100000 400 300 held"
    "200 150 500 300 same"
)
for entry in "${rows[@]}"; do
    read -r s_left s_top s_width s_height expect <<<"$entry"
    row="$s_left, $s_top, $s_width x $s_height"
    run_row "$s_left" "$s_top" "$s_width" "$s_height" "$expect"
done

# The same under a window manager, which decorates the window once it shows.
start_window_manager "$tmp"
for entry in "${rows[@]}"; do
    read -r s_left s_top s_width s_height expect <<<"$entry"
    row="window manager: $s_left, $s_top, $s_width x $s_height"
    run_row "$s_left" "$s_top" "$s_width" "$s_height" "$expect"
done
row=""
say "PASS"
