# Sourced by the real-program tests (not a test of its own): the program in a
# desktop session of its own, on the private X server of x_server.bash. The
# caller sets test_name (for its messages and files) and build_dir. Messages
# go out through say; fail reports and ends the test, naming the case in `row`
# when one is set (a test with more to show defines its own fail after this,
# calling report_failure). prepare_test makes the session and sets prefs; the
# window found is in `window`, its geometry in left, top, width and height.

# shellcheck source=x_server.bash
source "$(dirname "${BASH_SOURCE[0]}")/x_server.bash"

program="$build_dir/bin/wordscout"
row=""

say() { echo "$test_name: $*"; }

# Saves the X server's screen to FILE as a PNG; false when it cannot.
save_screen() {
    [ -n "$display" ] && command -v import >/dev/null 2>&1 &&
        DISPLAY=":$display" import -window root "$1" >/dev/null 2>&1
}

# What a failed test leaves to look at, after its MESSAGE on stderr: the screen
# in BUILD_DIR/TEST_NAME-failure.png and the program's last lines of output.
report_failure() {
    echo "$test_name: FAIL: ${row:+($row) }$1" >&2
    save_screen "$build_dir/$test_name-failure.png" &&
        echo "(screen saved to $build_dir/$test_name-failure.png)" >&2
    if [ -n "$tmp" ] && [ -s "$tmp/app.log" ]; then
        echo "--- program output (last 40 lines) ---" >&2
        tail -n 40 "$tmp/app.log" >&2
    fi
}

fail() {
    report_failure "$*"
    exit 1
}

# Checks that TOOL... are installed and the program is built, removes the
# screen a failed run left, and makes tmp with the session's folders in it;
# prefs is where the program keeps its file.
prepare_test() {
    require_tools "$@"
    [ -x "$program" ] || fail "$program is missing; build first"
    rm -f "$build_dir/$test_name-failure.png"
    tmp=$(mktemp -d "/tmp/wordscout-$test_name.XXXXXX") || fail "cannot make a temporary folder"
    mkdir -p "$tmp/config" "$tmp/home" "$tmp/runtime" || fail "cannot make the session's folders"
    chmod 700 "$tmp/runtime"
    prefs="$tmp/config/wordscout"
    set_session
}

# The program sees only what a desktop session would give it: `"${session[@]}"
# COMMAND...` runs COMMAND in it (call set_session again once DISPLAY is known).
set_session() {
    session=(env -i "${sanitizer_settings[@]}" PATH="$PATH" HOME="$tmp/home" LANG=en_US.UTF-8
        XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime" ${display:+DISPLAY=":$display"})
}

# Starts the program in the session. NAME=VALUE arguments are added to its
# environment; a command after them starts the program, given to it as its
# last argument. Its output goes to $tmp/app.log.
launch() {
    "${session[@]}" "$@" "$program" </dev/null >>"$tmp/app.log" 2>&1 &
    app_pid=$!
}

# The program's visible top-level window, once it is mapped.
find_window() {
    window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1)
    [ -n "$window" ]
}

visible_windows() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null; }

# Prints the program's dialog window (a message box or the Preferences
# sheet); false when none is shown.
dialog_window() {
    local id
    for id in $(visible_windows); do
        if xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then
            echo "$id"
            return 0
        fi
    done
    return 1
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

# Another program takes the clipboard with TEXT, as a user copying elsewhere;
# it holds it until a copy takes it back.
take_clipboard() {
    printf '%s' "$1" | xclip -quiet -selection clipboard >/dev/null 2>&1 &
    extra_pids+=($!)
    wait_until 5 clipboard_is "$1" || fail "xclip could not put \"$1\" on the clipboard"
}

still_running() { kill -0 "$app_pid" 2>/dev/null; }
not_running() { ! still_running; }

# Asks the program to quit with SIGTERM.
terminate() { kill -TERM "$app_pid" || fail "the program ended before it was asked to quit"; }

# The program must end within 30 s of HOW (what the test last did to it), with
# status 0.
wait_for_quit() {
    local how=$1
    wait_until 30 not_running || fail "the program did not quit within 30 s of $how"
    local status=0
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "the program exited with status $status after $how, not 0"
}

# Ends the program with SIGTERM, or with what QUIT... names (e.g. xdotool key
# ctrl+q); it must exit with 0.
quit_program() {
    local how=SIGTERM
    if [ $# -gt 0 ]; then
        how="$*"
        "$@" || fail "could not run: $how"
    else
        terminate
    fi
    wait_for_quit "$how"
}

# Sets expected to Enchant's first guess for WORD in the dictionary the program
# uses for English under LANG=en_US: the locale's own variant when it is
# installed, else the dictionary tagged exactly "en", else the first regional
# variant. Sets tag to that dictionary and provider to the provider listing it.
enchant_first_guess() {
    local word=$1 listing dicts answer
    listing=$("${session[@]}" enchant-lsmod-2 -list-dicts 2>/dev/null </dev/null)
    dicts=$(awk '{print $1}' <<<"$listing" | sort -u)
    if grep -qx 'en_US' <<<"$dicts"; then
        tag=en_US
    elif grep -qx 'en' <<<"$dicts"; then
        tag=en
    else
        tag=$(grep -m1 '^en_' <<<"$dicts" || true)
    fi
    [ -n "$tag" ] || fail "no English dictionary is installed for Enchant (run scripts/install-deps)"
    # The program opens a tag from the provider that lists it; Enchant's own
    # provider order could hand the tag to another one, so the reference is
    # asked with that provider put first for the tag.
    provider=$(awk -v tag="$tag" '$1 == tag { gsub(/[()]/, "", $2); print $2; exit }' <<<"$listing")
    mkdir -p "$tmp/enchant"
    echo "$tag:$provider" >"$tmp/enchant/enchant.ordering"
    answer=$(printf '%s\n' "$word" | "${session[@]}" ENCHANT_CONFIG_DIR="$tmp/enchant" enchant-2 -d "$tag" -a 2>&1 | grep -m1 '^& ')
    expected=$(sed -e 's/^[^:]*: //' -e 's/, .*//' <<<"$answer")
    [ -n "$expected" ] || fail "Enchant ($tag) gave no guess for \"$word\": ${answer:-nothing}"
}
