#!/usr/bin/env bash
# The real program's first launch opens on the first language of the
# desktop's list, the one its menus follow: with LANGUAGE=fr on a US-English
# locale it saves at quit the row that a French locale gives, not the
# English one.
#
# Usage: bash desktop_language.sh BUILD_DIR SOURCE_DIR
set -uo pipefail

build_dir=$(cd "${1:?usage: desktop_language.sh BUILD_DIR SOURCE_DIR}" && pwd)
test_name=desktop_language

# shellcheck source=program_session.bash
source "$(dirname "${BASH_SOURCE[0]}")/program_session.bash"

prepare_test Xvfb xdotool enchant-lsmod-2
listing=$("${session[@]}" enchant-lsmod-2 -list-dicts 2>/dev/null </dev/null)
for language in fr en; do
    if ! grep -qE "^${language}(_| )" <<<"$listing"; then
        say "SKIP: Enchant lists no $language dictionary here"
        exit 0
    fi
done
start_xvfb "$tmp"
set_session

# Sets saved_row to the language row that a first launch with NAME=VALUE...
# added to the session saves at quit.
first_row() {
    rm -f "$prefs"
    row="$*"
    launch "$@"
    wait_until 60 find_window || fail "no window of the program appeared within 60 s"
    quit_program
    saved_row=$(sed -n 's/^LANGUAGEPOPUPMENUINDEX = //p' "$prefs" 2>/dev/null)
    [ -n "$saved_row" ] || fail "no language row in the preferences file after quitting"
    row=""
}

first_row LANG=fr_FR.UTF-8
french=$saved_row
first_row LANG=en_US.UTF-8
english=$saved_row
[ "$french" != "$english" ] || fail "a French and an English locale both open on row $french"

first_row LANG=en_US.UTF-8 LANGUAGE=fr
[ "$saved_row" = "$french" ] ||
    fail "LANG=en_US.UTF-8 LANGUAGE=fr opened on row $saved_row, not on French ($french; English is $english)"
say "LANGUAGE=fr on a US-English locale opens on French (row $french)"
say "PASS"
