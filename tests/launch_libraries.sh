#!/usr/bin/env bash
# What the real program loads to open its window, on a real X server: with the
# update check off, no HTTP library and no SVG icon engine once the window is up,
# and the window's icon comes from the PNG renditions; with it on, the HTTP
# client module beside the program is loaded for the check.
#
# Usage: bash launch_libraries.sh BUILD_DIR SOURCE_DIR
set -uo pipefail

build_dir=$(cd "${1:?usage: launch_libraries.sh BUILD_DIR SOURCE_DIR}" && pwd)
test_name=launch_libraries
module="$build_dir/lib/wordscout/wordscout-http.so"

# shellcheck source=program_session.bash
source "$(dirname "${BASH_SOURCE[0]}")/program_session.bash"

prepare_test Xvfb xdotool xprop
[ -f "$module" ] || fail "$module is missing; build first"
start_xvfb "$tmp"
set_session

# The update check goes to a proxy on a loopback port where nothing listens:
# the request, when made, is refused there and goes nowhere else.
refusing_proxy=http_proxy=http://127.0.0.1:1

# The files mapped into the program's process.
mapped_files() { awk 'NF >= 6 { print $6 }' "/proc/$app_pid/maps" 2>/dev/null | sort -u; }

# --- Update check off: the window needs no HTTP library and no SVG icon engine -
launch "$refusing_proxy"
wait_until 60 find_window || fail "no window of the program appeared within 60 s"
mapped_files >"$tmp/maps"
[ -s "$tmp/maps" ] || fail "cannot read the program's memory map"
for library in libcurl libqsvgicon wordscout-http; do
    if grep -q "/$library[^/]*$" "$tmp/maps"; then
        fail "with its window up and the update check off, the program has $(grep "/$library[^/]*$" "$tmp/maps" | head -n 1) mapped"
    fi
done
say "window up: no HTTP library and no SVG icon engine mapped"

# The window's icon holds one image for each PNG rendition, at its size.
expected_sizes=$(find "$build_dir/share/wordscout" -maxdepth 1 -name 'wordscout-*.png' |
    sed -E 's/.*wordscout-([0-9]+)\.png$/\1/' | sort -n | tr '\n' ' ')
[ -n "$expected_sizes" ] || fail "no PNG renditions of the icon in $build_dir/share/wordscout"
icon_sizes=$(xprop -len 4000000 -id "$window" _NET_WM_ICON 2>/dev/null |
    sed -nE 's/.*Icon \(([0-9]+) x \1\):.*/\1/p' | sort -n | tr '\n' ' ')
[ "$icon_sizes" = "$expected_sizes" ] ||
    fail "the window's icon has the sizes \"$icon_sizes\", not those of the renditions \"$expected_sizes\""
say "window icon in sizes $icon_sizes"
quit_program

# --- Update check on: the module is loaded for the check --------------------------
printf 'CHECKFORUPDATE = True\n' >"$prefs"
launch "$refusing_proxy"
module_mapped() { mapped_files | grep -qxF "$module"; }
wait_until 30 module_mapped || fail "with the update check on, $module was not loaded within 30 s"
mapped_files | grep -q '/libcurl[^/]*$' || fail "the module is loaded but libcurl is not mapped"
wait_until 60 find_window || fail "no window of the program appeared within 60 s with the update check on"
say "update check on: $(basename "$module") and libcurl loaded"
quit_program
grep -qx 'CHECKFORUPDATE = True' "$prefs" || fail "the update check's setting was not kept"
say "PASS"
