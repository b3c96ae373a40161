#!/usr/bin/env bash
# Installs a build into a scratch root (cmake --install with DESTDIR, prefix /usr) and checks
# it as a user's machine would have it: the file list, the desktop entry and the AppStream
# metainfo against their validators, the man page, the program run from there, and the first
# start of the user's hall: the example copied once, said so, and never copied over again.
#   check-install.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: check-install.sh BUILD_DIR}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
root="$scratch/root"

expected=(
  usr/bin/keldora
  usr/share/applications/org.keldora.Keldora.desktop
  usr/share/doc/keldora/copyright
  usr/share/icons/hicolor/128x128/apps/keldora.png
  usr/share/icons/hicolor/16x16/apps/keldora.png
  usr/share/icons/hicolor/256x256/apps/keldora.png
  usr/share/icons/hicolor/32x32/apps/keldora.png
  usr/share/icons/hicolor/48x48/apps/keldora.png
  usr/share/icons/hicolor/64x64/apps/keldora.png
  usr/share/keldora/example/KELDORA.MAP
  usr/share/keldora/example/KELDORA.dat
  usr/share/keldora/example/mame32p.exe
  usr/share/man/man6/keldora.6
  usr/share/metainfo/org.keldora.Keldora.metainfo.xml
)
[ -x "$build/keldora-hall" ] && expected+=(usr/bin/keldora-hall usr/share/man/man6/keldora-hall.6)
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort) ||
  fail "the installed files differ from the list (- expected, + installed)"
for f in usr/bin/keldora usr/share/keldora/example/mame32p.exe; do
  [ -x "$root/$f" ] || fail "$f is not executable"
done

# Each icon is a PNG of its size.
for size in 16 32 48 64 128 256; do
  got=$(identify -format '%m %wx%h' "$root/usr/share/icons/hicolor/${size}x${size}/apps/keldora.png")
  [ "$got" = "PNG ${size}x${size}" ] || fail "the ${size}px icon is $got"
done

desktop-file-validate "$root/usr/share/applications/org.keldora.Keldora.desktop" ||
  fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.keldora.Keldora.metainfo.xml" >/dev/null ||
  { appstreamcli validate --no-net "$root/usr/share/metainfo/org.keldora.Keldora.metainfo.xml"; fail "appstreamcli rejects the metainfo"; }
grep -qx 'Exec=keldora --user-hall' "$root/usr/share/applications/org.keldora.Keldora.desktop" ||
  fail "the desktop entry does not open the user's hall"
for page in "$root"/usr/share/man/man6/*.6; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the man page $(basename "$page") has faults: $warnings"
done

# Run from the installed tree, with no display: these answer without a window.
program="$root/usr/bin/keldora"
env -u DISPLAY "$program" --version | grep -qx 'keldora 0.02.30 beta (build .*)' || fail "--version"
env -u DISPLAY "$program" --help | grep -q -- '--user-hall' || fail "--help"

# The first start copies the installed example into the user's data folder and says so; the
# hall then fails to open its window (a video driver that does not exist: status 1), which is
# not what is checked here.
data="$scratch/data"
set +e
out=$(env -u DISPLAY SDL_VIDEODRIVER=none XDG_DATA_HOME="$data" "$program" --user-hall 2>/dev/null)
set -e
hall="$data/keldora/hall"
[ "$out" = "keldora: first start: copied the example hall to $hall; it is yours to change and is never copied over" ] ||
  fail "first start said: $out"
diff -r "$root/usr/share/keldora/example" "$hall" >/dev/null || fail "the copied hall differs from the example"
[ -x "$hall/mame32p.exe" ] || fail "the copied emulator stand-in lost its permission to run"
[ -z "$(find "$data/keldora" -mindepth 1 -maxdepth 1 ! -name hall)" ] || fail "the first start left other files"

# The user edits the hall: a later start keeps every change and says nothing.
echo '[GAME],mine,Mine,[END]' >"$hall/KELDORA.dat"
rm "$hall/KELDORA.MAP"
set +e
out=$(env -u DISPLAY SDL_VIDEODRIVER=none XDG_DATA_HOME="$data" "$program" --user-hall 2>/dev/null)
set -e
[ -z "$out" ] || fail "a later start said: $out"
[ "$(cat "$hall/KELDORA.dat")" = '[GAME],mine,Mine,[END]' ] || fail "the user's game list was overwritten"
[ ! -e "$hall/KELDORA.MAP" ] || fail "the user's removed map came back"

# Without XDG_DATA_HOME the hall is under ~/.local/share.
set +e
out=$(env -u DISPLAY -u XDG_DATA_HOME SDL_VIDEODRIVER=none HOME="$scratch/home" "$program" --user-hall 2>/dev/null)
set -e
[ -f "$scratch/home/.local/share/keldora/hall/KELDORA.dat" ] || fail "no hall under HOME/.local/share: $out"

# An empty folder the user made counts as theirs too: nothing is copied into it.
mkdir -p "$scratch/empty/keldora/hall"
set +e
out=$(env -u DISPLAY SDL_VIDEODRIVER=none XDG_DATA_HOME="$scratch/empty" "$program" --user-hall 2>&1)
set -e
[ -z "$(ls -A "$scratch/empty/keldora/hall")" ] || fail "files were copied into the user's empty folder"
echo "check-install: the installed tree is complete and works"
