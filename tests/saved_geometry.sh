#!/usr/bin/env bash
# The real program in a real X server, started with saved places and sizes
# that no screen can show: the window's frame must open inside the screen's
# available area, the program must stay small, SIGTERM must end it within 2 s,
# and what it saves must open inside that area too. A place and size that fit
# come back exactly as saved, a size below the window's minimum at its saved
# place, and a window the user moved partly off the screen stays there. Each
# row runs on the bare server, then under a window manager that keeps a dock's
# room at the right and bottom edges.
#
# Usage: bash saved_geometry.sh BUILD_DIR SOURCE_DIR
set -uo pipefail

build_dir=$(cd "${1:?usage: saved_geometry.sh BUILD_DIR SOURCE_DIR}" && pwd)
test_name=saved_geometry
# Xvfb's screen (x_server.bash).
screen_width=1280
screen_height=800
# The area windows may take: the whole screen, less what the window manager
# keeps for its dock.
area_right=$screen_width
area_bottom=$screen_height
dock_right=32
dock_bottom=48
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

inside_area() {
    [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le "$area_right" ] && [ $(($2 + $4)) -le "$area_bottom" ]
}

# Sets frame to the window's frame on the screen (left top width height): the
# window itself and the decorations a window manager put around it; width is
# the window's own. Each check starts as few processes as it can: on a busy
# machine they take most of a row's time.
read_frame() {
    local key value x="" y="" h="" extents l=0 r=0 t=0 b=0
    width=""
    while IFS=: read -r key value; do
        case $key in
        *"Absolute upper-left X") x=${value// /} ;;
        *"Absolute upper-left Y") y=${value// /} ;;
        *"Width") width=${value// /} ;;
        *"Height") h=${value// /} ;;
        esac
    done < <(xwininfo -id "$window" 2>/dev/null)
    [ -n "$x" ] && [ -n "$y" ] && [ -n "$width" ] && [ -n "$h" ] || return 1
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null)
    [[ $extents == *" = "* ]] && IFS=', ' read -r l r t b <<<"${extents#* = }"
    frame="$((x - l)) $((y - t)) $((width + l + r)) $((h + t + b))"
}

frame_inside() {
    window_or_too_big || return 1
    read_frame || return 1
    # shellcheck disable=SC2086
    inside_area $frame
}

# One launch with the saved LEFT TOP WIDTH HEIGHT and what must come back:
# "held" inside the area; "same", exactly as saved; "placed", the frame at the
# saved place (the size is the window's own, no smaller than its minimum).
run_row() {
    local s_left=$1 s_top=$2 s_width=$3 s_height=$4 expect=$5
    write_prefs "$s_left" "$s_top" "$s_width" "$s_height"
    : >"$tmp/app.log"
    launch
    wait_until 60 window_or_too_big || fail "no window of the program appeared within 60 s"
    # A window far beyond the screen shows in its memory within moments of
    # appearing; under a window manager the frame is held once decorated.
    wait_until 5 frame_inside ||
        fail "the window's frame ($frame) is not inside the screen's available area (0,0 to $area_right,$area_bottom)"
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        frame_inside || fail "the window's frame ($frame) left the screen's available area"
        sleep 0.1
    done
    if [ "$expect" != held ]; then
        read -r f_left f_top _ <<<"$frame"
        [ "$f_left" -eq "$s_left" ] && [ "$f_top" -eq "$s_top" ] ||
            fail "the window opened with its frame at $f_left,$f_top, not at the saved $s_left,$s_top"
    fi
    if [ "$expect" = same ]; then
        [ "$width" -eq "$s_width" ] || fail "the window opened $width wide, not as saved"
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
    inside_area "$s2_left" "$s2_top" "$s2_width" "$s2_height" ||
        fail "it saved $s2_left,$s2_top, $s2_width x $s2_height: not inside the screen's available area"
    if [ "$expect" = same ]; then
        [ "$s2_left $s2_top $s2_width $s2_height" = "$s_left $s_top $s_width $s_height" ] ||
            fail "it saved $s2_left,$s2_top, $s2_width x $s2_height, not the values it opened with"
    elif [ "$expect" = placed ]; then
        [ "$s2_left $s2_top" = "$s_left $s_top" ] || fail "it saved the place $s2_left,$s2_top, not the one it opened at"
    fi
    say "($row): frame $frame; peak memory $((peak / 1024)) MB; saved $s2_left,$s2_top, $s2_width x $s2_height"
}

# Launches each of the rows, naming them after PREFIX. A row saved at "edge
# edge" takes the place where the frame of the row before it, of the same
# size, ends exactly at the available area's right and bottom edges.
run_rows() {
    local prefix=$1 entry s_left s_top s_width s_height expect f_width f_height
    for entry in "${rows[@]}"; do
        read -r s_left s_top s_width s_height expect <<<"$entry"
        if [ "$s_left" = edge ]; then
            read -r _ _ f_width f_height <<<"$frame"
            s_left=$((area_right - f_width)) s_top=$((area_bottom - f_height))
        fi
        row="$prefix$s_left, $s_top, $s_width x $s_height"
        run_row "$s_left" "$s_top" "$s_width" "$s_height" "$expect"
    done
}

mapped() { xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; }
hidden() { ! mapped; }
frame_off_area() {
    read_frame || return 1
    # shellcheck disable=SC2086
    ! inside_area $frame
}

# The user moves the window partly off the screen; hidden by HIDE and shown
# again by SHOW (xdotool commands given the window), it must stay there.
# PREFIX names the case.
moved_window_stays() {
    local hide=$1 show=$2 moved
    row="${3}moved partly off the screen, hidden and shown"
    write_prefs 200 150 500 300
    : >"$tmp/app.log"
    launch
    wait_until 60 window_or_too_big || fail "no window of the program appeared within 60 s"
    wait_until 5 frame_inside || fail "the window's frame ($frame) is not inside the screen's available area"
    # The frame is held once, when it first shows; the user moves it after.
    sleep 1
    xdotool windowmove "$window" -150 600
    wait_until 10 frame_off_area || fail "the window did not move partly off the screen (its frame is at $frame)"
    sleep 0.5
    read_frame || fail "cannot read the window's frame"
    moved=$frame
    xdotool "$hide" "$window"
    wait_until 10 hidden || fail "xdotool $hide did not hide the window"
    xdotool "$show" "$window"
    wait_until 10 mapped || fail "the window did not show again after xdotool $show"
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        sleep 0.1
        read_frame && [ "$frame" = "$moved" ] || fail "shown again, its frame moved from $moved to $frame"
    done
    quit_program
    say "($row): the frame stayed at $moved"
}

# Rows: saved left, top, width and height, and what must come back.
rows=(
    "0 0 32767 32767 held"
    "100 100 2147483647 2147483647 held"
    "100000 100000 400 300 held"
    "200 150 500 300 same"
    "edge edge 500 300 same"
    # Below the window's minimum size, as a damaged file or smaller fonts leave.
    "200 150 100 50 placed"
    "10 10 0 0 placed"
    "300 0 319 100 placed"
)
run_rows ""
moved_window_stays windowunmap windowmap ""

# The same under a window manager, which decorates the window once it shows
# and keeps room at the right and bottom for a dock.
cat >"$tmp/openbox.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><left>0</left><bottom>$dock_bottom</bottom><right>$dock_right</right></margins>
</openbox_config>
EOF
start_window_manager "$tmp" "$tmp/openbox.xml"
area_right=$((screen_width - dock_right))
area_bottom=$((screen_height - dock_bottom))
dock_kept() { xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= 0, 0, $area_right, $area_bottom,"; }
wait_until 30 dock_kept ||
    fail "the window manager did not keep its dock's room within 30 s: $(tail -n 5 "$tmp/openbox.log")"
run_rows "window manager: "
moved_window_stays windowminimize windowactivate "window manager: "
row=""
say "PASS"
