#!/usr/bin/env bash
# Installs into a fresh prefix and checks the layout: the program, its
# resources and catalogs, its HTTP client module, the desktop entry and icon
# where desktops look, and that the installed program takes its catalog, icon
# and module from the prefix. Without the module the update check makes no
# request and the program runs as ever.
# Usage: install_layout.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
prefix="$work/prefix"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# shellcheck source=traced_program.bash
source "$(dirname "${BASH_SOURCE[0]}")/traced_program.bash"

cleanup() {
  stop_traced
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

cmake --install "$build" --prefix "$prefix" >/dev/null

# The layout.
[ -x "$prefix/bin/wordscout" ] || fail "no program in bin/"
module="$prefix/lib/wordscout/wordscout-http.so"
for file in share/wordscout/wordscout.svg share/wordscout/wordscout.desktop \
            share/applications/wordscout.desktop share/icons/hicolor/scalable/apps/wordscout.svg \
            lib/wordscout/wordscout-http.so; do
  [ -s "$prefix/$file" ] || fail "missing $file"
done
renditions=0
for png in "$source"/resources/wordscout-*.png; do
  cmp -s "$png" "$prefix/share/wordscout/$(basename "$png")" || fail "icon rendition $(basename "$png") not installed"
  renditions=$((renditions + 1))
done
[ "$renditions" -ge 1 ] || fail "no PNG renditions of the icon in resources/"
catalogs=0
for ts in "$source"/resources/translations/*.ts; do
  name=$(basename "$ts" .ts)
  [ -s "$prefix/share/wordscout/translations/$name.qm" ] || fail "catalog $name.qm not installed"
  catalogs=$((catalogs + 1))
done
[ "$catalogs" -ge 2 ] || fail "expected the French and German catalogs, found $catalogs"
cmp -s "$source/resources/wordscout.svg" "$prefix/share/icons/hicolor/scalable/apps/wordscout.svg" \
  || fail "installed icon differs from resources/wordscout.svg"

# The desktop entry is valid and names the installed program and icon.
desktop-file-validate "$prefix/share/applications/wordscout.desktop" || fail "desktop entry not valid"
grep -qx 'Exec=wordscout' "$prefix/share/applications/wordscout.desktop" || fail "Exec is not the program"
grep -qx 'Icon=wordscout' "$prefix/share/applications/wordscout.desktop" || fail "Icon is not the installed icon"

# run_installed FILE...: starts the installed program elsewhere, in French,
# with the update check on, traced for the files it opens and the connections
# it makes, and waits until it has opened every FILE (with check=tried: tried
# to open). Its update request goes to a proxy on a loopback port where
# nothing listens, and so nowhere else.
config="$work/config"
log="$work/open.log"
connected_over_ip() { grep -q 'connect([0-9]*, {sa_family=AF_INET' < <(traced_calls); }
# A sanitized build would check for leaks with ptrace, which strace holds.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
run_installed() {
  rm -rf "$config" "$log"
  mkdir -p "$config"
  printf 'CHECKFORUPDATE = True\n' >"$config/wordscout"
  cd "$work"
  start_traced "$log" "$work/out.log" \
    env -u LC_ALL -u LC_MESSAGES -u no_proxy -u NO_PROXY -u all_proxy -u ALL_PROXY \
    QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$config" LANGUAGE=fr LANG=C.UTF-8 http_proxy=http://127.0.0.1:1 \
    "$prefix/bin/wordscout"
  if ! wait_opened "$@"; then
    grep -E 'wordscout|connect' < <(traced_calls) >&2 || true
    cat "$work/out.log" >&2
    fail "the installed program did not open $*"
  fi
}

# The quit request ends the run normally, and the preferences are written.
quit_installed() {
  quit_traced || fail "the program did not end within 30 s of SIGTERM"
  [ "$quit_status" -eq 0 ] || fail "the program ended with status $quit_status"
  grep -q '^APPLICATIONNAME = wordscout$' "$config/wordscout" || fail "no preferences written at quit"
  grep -q '^CHECKFORUPDATE = True$' "$config/wordscout" || fail "the update check's setting was not kept"
}

catalog="$prefix/share/wordscout/translations/wordscout_fr.qm"
icon="$prefix/share/wordscout/wordscout-32.png"
run_installed "$catalog" "$icon" "$config/wordscout" "$module"
# The check's request went out through the module: to the loopback proxy.
for _ in $(seq 1 100); do
  connected_over_ip && break
  sleep 0.1
done
connected_over_ip || fail "the update check made no request through the installed module"
# Nothing of the build tree is used.
if awk -v tree="$build/" 'index($0, tree) && / += [0-9]/ { found = 1 } END { exit !found }' < <(traced_calls); then
  fail "the installed program opened files of the build tree"
fi
quit_installed

# Without the module: no request, and the program runs and quits as ever.
rm "$module"
check=tried run_installed "$catalog" "$module"
opened "$module" && fail "the removed module was opened"
# The check has given up once the module was not found; give a request time
# to show if one were made all the same.
sleep 1
connected_over_ip && fail "without the module the program still made a request: $(grep -m 1 'connect(' < <(traced_calls))"
quit_installed

echo "install layout ok ($catalogs catalogs, $renditions icon renditions, HTTP module found and missing)"
