#!/usr/bin/env bash
# Installs the build to a prefix, moves the installed tree somewhere else and runs it from a
# working folder of its own: the art, fonts and sounds must all come from the installed copy.
set -euo pipefail
build="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/lockroom-install-XXXXXX")"
trap 'rm -rf "$work"' EXIT

fail() { echo "installed copy: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || { cat "$work/install.log" >&2; fail "install failed"; }
mv "$work/prefix" "$work/moved"
prefix="$work/moved"
mkdir "$work/elsewhere"
cd "$work/elsewhere"

for f in bin/lockroom share/lockroom/index.txt share/lockroom/shell.json share/lockroom/fonts/DejaVuSans.ttf \
         share/lockroom/fonts/LICENSE share/lockroom/sounds/button.wav share/applications/lockroom.desktop \
         share/icons/hicolor/scalable/apps/lockroom.svg; do
  [[ -f "$prefix/$f" ]] || fail "$f is not installed"
done
grep -qx 'Exec=lockroom' "$prefix/share/applications/lockroom.desktop" || fail "the .desktop file does not start lockroom"

game="$prefix/bin/lockroom"
# Newer parsers may wrap long descriptions: the help is read with its white space run together.
"$game" --help | tr -s ' \n' '  ' | grep -qF "(default: $prefix/share/lockroom)" ||
  fail "--help does not name the installed art"
"$game" --check-art >"$work/check.txt" || { cat "$work/check.txt" >&2; fail "--check-art failed"; }

# A short play of the real game that draws the loader with its text, so that a missing font,
# picture or sound would be reported.
cat >"$work/play.txt" <<'SCRIPT'
expect running
wait 3000
settle
shot loader.png
SCRIPT
SDL_AUDIODRIVER=dummy "$game" --headless --script "$work/play.txt" --data-dir "$work/data" \
  >"$work/play.out" 2>"$work/play.err" || { cat "$work/play.err" >&2; fail "the scripted play failed"; }
[[ -s loader.png ]] || fail "the shot was not written"
if grep -q . "$work/play.err"; then
  cat "$work/play.err" >&2
  fail "the play reported problems"
fi
echo "installed copy in $prefix: art, fonts and sounds found"
