#!/usr/bin/env bash
# Installs into a fresh prefix and checks the layout: the program, its
# resources and catalogs, the desktop entry and icon where desktops look, and
# that the installed program takes its catalog and icon from the prefix.
# Usage: install_layout.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
prefix="$work/prefix"
program_pid=""
tracer_pid=""

cleanup() {
  [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null || true
  [ -n "$tracer_pid" ] && wait "$tracer_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

# The layout.
[ -x "$prefix/bin/wordscout" ] || fail "no program in bin/"
for file in share/wordscout/wordscout.svg share/wordscout/wordscout.desktop \
            share/applications/wordscout.desktop share/icons/hicolor/scalable/apps/wordscout.svg; do
  [ -s "$prefix/$file" ] || fail "missing $file"
done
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

# The installed program, started elsewhere, in French, opens the catalog and
# the icon under the prefix, and quits normally on the system's quit request.
config="$work/config"
mkdir -p "$config"
# A saved place, read at launch, which also tells when the launch is done.
printf 'MAINWINDOWLEFT = 5\n' >"$config/wordscout"
log="$work/open.log"
cd "$work"
# A sanitized build would check for leaks with ptrace, which strace holds.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
env -u LC_ALL -u LC_MESSAGES QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$config" LANGUAGE=fr LANG=C.UTF-8 \
  strace -f -qq -e trace=openat -o "$log" "$prefix/bin/wordscout" >"$work/out.log" 2>&1 &
tracer_pid=$!

opened() { grep -q "\"$1\", O_RDONLY[^)]*) = [0-9]" "$log" 2>/dev/null; }
catalog="$prefix/share/wordscout/translations/wordscout_fr.qm"
icon="$prefix/share/wordscout/wordscout.svg"
for _ in $(seq 1 200); do
  if opened "$catalog" && opened "$icon" && [ -z "$program_pid" ]; then
    program_pid=$(pgrep -P "$tracer_pid" || true)
  fi
  [ -n "$program_pid" ] && break
  kill -0 "$tracer_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$program_pid" ]; then
  grep -E 'wordscout_|\.svg' "$log" >&2 || true
  cat "$work/out.log" >&2
  fail "the installed program did not open $catalog and $icon"
fi
# Nothing of the build tree is used.
if grep -F "$build/" "$log" | grep -q '= [0-9]'; then
  fail "the installed program opened files of the build tree"
fi

# Once the preferences have been read, the quit request ends the run.
for _ in $(seq 1 200); do
  opened "$config/wordscout" && break
  sleep 0.1
done
opened "$config/wordscout" || fail "the program did not read its preferences"
kill -TERM "$program_pid"
status=0
wait "$tracer_pid" || status=$?
program_pid=""
tracer_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
grep -q '^APPLICATIONNAME = wordscout$' "$config/wordscout" || fail "no preferences written at quit"

echo "install layout ok ($catalogs catalogs)"
