#!/usr/bin/env bash
# Installs a build into a scratch root (cmake --install with DESTDIR, prefix /usr) and checks
# it as a user's machine would have it: the file list, the desktop entry and the AppStream
# metainfo against their validators, the man pages, the licence, the program run from there,
# and the first start of the user's hall: the example copied once, said so, and never copied
# over again. Then the README's install commands on a fresh copy of the sources, right after
# the run command: they build what they install, install it and make the package.
#   check-install.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: check-install.sh BUILD_DIR}" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

# The files an install puts under PREFIX in ROOT, and nothing else.
check_file_list() { # root prefix
  local root=$1 prefix=${2#/} f
  local expected=(
    bin/keldora
    bin/keldora-hall
    share/applications/org.keldora.Keldora.desktop
    share/doc/keldora/copyright
    share/doc/keldora/examples/keldora-cabinet
    share/doc/keldora/examples/keldora-cabinet.desktop
    share/doc/keldora/examples/keldora-cabinet.service
    share/icons/hicolor/128x128/apps/keldora.png
    share/icons/hicolor/16x16/apps/keldora.png
    share/icons/hicolor/256x256/apps/keldora.png
    share/icons/hicolor/32x32/apps/keldora.png
    share/icons/hicolor/48x48/apps/keldora.png
    share/icons/hicolor/64x64/apps/keldora.png
    share/keldora/example/KELDORA.MAP
    share/keldora/example/KELDORA.dat
    share/keldora/example/mame32p.exe
    share/man/man6/keldora-hall.6
    share/man/man6/keldora.6
    share/metainfo/org.keldora.Keldora.metainfo.xml
  )
  diff <(printf "$prefix/%s\n" "${expected[@]}" | sort) <(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort) ||
    fail "the installed files in $root differ from the list (- expected, + installed)"
  for f in bin/keldora bin/keldora-hall share/keldora/example/mame32p.exe share/doc/keldora/examples/keldora-cabinet; do
    [ -x "$root/$prefix/$f" ] || fail "$f is not executable"
  done
}

# What the README's install commands get: the build of everything an install takes (what the
# run command left out), then the install.
cmake --build "$build" --target installed_files >/dev/null
DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
root="$scratch/root"
check_file_list "$root" /usr

# Each icon is a PNG of its size.
for size in 16 32 48 64 128 256; do
  got=$(identify -format '%m %wx%h' "$root/usr/share/icons/hicolor/${size}x${size}/apps/keldora.png")
  [ "$got" = "PNG ${size}x${size}" ] || fail "the ${size}px icon is $got"
done

desktop-file-validate "$root/usr/share/applications/org.keldora.Keldora.desktop" ||
  fail "desktop-file-validate rejects the desktop entry"
desktop-file-validate "$root/usr/share/doc/keldora/examples/keldora-cabinet.desktop" ||
  fail "desktop-file-validate rejects the cabinet's autostart entry"
sh -n "$root/usr/share/doc/keldora/examples/keldora-cabinet" || fail "the cabinet's start script is no shell script"
metainfo="$root/usr/share/metainfo/org.keldora.Keldora.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >/dev/null ||
  { appstreamcli validate --no-net "$metainfo"; fail "appstreamcli rejects the metainfo"; }
grep -qx 'Exec=keldora --user-hall' "$root/usr/share/applications/org.keldora.Keldora.desktop" ||
  fail "the desktop entry does not open the user's hall"
# The metainfo tells how a hall of one's own is made, and names both programs.
grep -q 'keldora-hall new' "$metainfo" || fail "the metainfo's description does not tell of keldora-hall new"
! grep -qi 'text editor' "$metainfo" || fail "the metainfo still sends the user to a text editor"
for binary in keldora keldora-hall; do
  grep -q "<binary>$binary</binary>" "$metainfo" || fail "the metainfo does not provide $binary"
done
for page in "$root"/usr/share/man/man6/*.6; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the man page $(basename "$page") has faults: $warnings"
done
# The two pages name each other under SEE ALSO.
see_also() { LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$1" 2>/dev/null | sed -n '/^SEE ALSO/,/^[A-Z]/p'; }
see_also "$root/usr/share/man/man6/keldora.6" | grep -q 'keldora-hall(6)' || fail "keldora(6) does not name keldora-hall(6)"
see_also "$root/usr/share/man/man6/keldora-hall.6" | grep -q 'keldora(6)' || fail "keldora-hall(6) does not name keldora(6)"

# MIT, everywhere it is said: LICENSE, the copyright file (its licence text the same words)
# and the metainfo.
copyright="$root/usr/share/doc/keldora/copyright"
grep -q '^Copyright (c) [0-9]* the KELDORA authors$' "$source_dir/LICENSE" || fail "LICENSE names other authors"
grep -qx 'License: MIT' "$copyright" || fail "the copyright file does not name the MIT licence"
words() { tr -s ' \n' '\n' | grep -vx '[.]*'; }
# (the text of the copyright file's last paragraph, the licence's own)
diff <(sed '1,/^Copyright/d' "$source_dir/LICENSE" | words) <(tac "$copyright" | sed '/^License: MIT$/q' | tac | sed 1d | words) ||
  fail "the copyright file's licence text is not LICENSE's (- LICENSE, + copyright)"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metainfo does not name the MIT licence"

# Run from the installed tree, with no display: these answer without a window.
program="$root/usr/bin/keldora"
env -u DISPLAY "$program" --version | grep -qx 'keldora 0.02.30 beta (build .*)' || fail "--version"
env -u DISPLAY "$program" --help | grep -q -- '--user-hall' || fail "--help"

# The first start without an emulator copies the installed example into the user's data
# folder and says so, with an emulator that says what is missing; the hall then fails to open
# its window (a video driver that does not exist: status 1), which is not what is checked here.
data="$scratch/data"
set +e
out=$(env -u DISPLAY SDL_VIDEODRIVER=none KELDORA_EMULATOR=/no/such/mame XDG_DATA_HOME="$data" XDG_STATE_HOME="$scratch/state" "$program" --user-hall 2>/dev/null)
set -e
hall="$data/keldora/hall"
[ "$(printf '%s\n' "$out" | head -n 1)" = "keldora: first start: copied the example hall to $hall; it is yours to change and is never copied over" ] ||
  fail "first start said: $out"
diff -r -x mame32p.exe "$root/usr/share/keldora/example" "$hall" >/dev/null || fail "the copied hall differs from the example"
[ -x "$hall/mame32p.exe" ] || fail "the copied emulator stand-in lost its permission to run"
said=$(cd "$hall" && ./mame32p.exe pong 2>&1 >/dev/null) && fail "the emulator stand-in did not fail"
grep -q "keldora-hall new" <<<"$said" || fail "the emulator stand-in does not say how to make the hall: $said"
[ -z "$(find "$data/keldora" -mindepth 1 -maxdepth 1 ! -name hall)" ] || fail "the first start left other files"
# Its log, in the state folder, says what is missing too.
grep -q "^No emulator: KELDORA_EMULATOR names no emulator" "$scratch/state/keldora/first-start.log" ||
  fail "the first start's log does not say what is missing"

# The user edits the hall: a later start keeps every change and says nothing.
echo '[GAME],mine,Mine,[END]' >"$hall/KELDORA.dat"
rm "$hall/KELDORA.MAP"
set +e
out=$(env -u DISPLAY SDL_VIDEODRIVER=none KELDORA_EMULATOR=/no/such/mame XDG_DATA_HOME="$data" XDG_STATE_HOME="$scratch/state" "$program" --user-hall 2>/dev/null)
set -e
[ -z "$out" ] || fail "a later start said: $out"
[ "$(cat "$hall/KELDORA.dat")" = '[GAME],mine,Mine,[END]' ] || fail "the user's game list was overwritten"
[ ! -e "$hall/KELDORA.MAP" ] || fail "the user's removed map came back"

# Without XDG_DATA_HOME the hall is under ~/.local/share.
set +e
out=$(env -u DISPLAY -u XDG_DATA_HOME -u XDG_STATE_HOME SDL_VIDEODRIVER=none KELDORA_EMULATOR=/no/such/mame HOME="$scratch/home" "$program" --user-hall 2>/dev/null)
set -e
[ -f "$scratch/home/.local/share/keldora/hall/KELDORA.dat" ] || fail "no hall under HOME/.local/share: $out"

# An empty folder the user made counts as theirs too: nothing is copied into it.
mkdir -p "$scratch/empty/keldora/hall"
set +e
out=$(env -u DISPLAY SDL_VIDEODRIVER=none XDG_DATA_HOME="$scratch/empty" "$program" --user-hall 2>&1)
set -e
[ -z "$(ls -A "$scratch/empty/keldora/hall")" ] || fail "files were copied into the user's empty folder"
echo "check-install: the installed tree is complete and works"

# --- The README's install commands on a fresh copy of the sources (the files git tracks, with
# their changes, and new ones it does not ignore), right after the run command.
git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1 ||
  fail "$source_dir is no git checkout: the fresh copy takes the files git knows"
clone="$scratch/clone"
mkdir "$clone"
git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
  (cd "$source_dir" && while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done) |
  (cd "$source_dir" && tar --null -T - -cf -) | tar -C "$clone" -xf -
[ ! -e "$clone/build" ] || fail "the copy of the sources has a build folder"
# The run command, as a user types it, with no display: it builds and starts keldora, which
# finds no display and ends (status 1).
unset KELDORA_BUILD_DIR KELDORA_BUILD_TYPE KELDORA_SETUP_LOG KELDORA_BUILD_DRY_RUN
set +e
(cd "$clone" && env -u DISPLAY -u SDL_VIDEODRIVER CI=true bash scripts/run-example.sh) >"$scratch/run.log" 2>&1
set -e
[ -x "$clone/build/keldora" ] || { cat "$scratch/run.log"; fail "the run command built no keldora"; }

# Without the build line an install stops at once and says what to build.
if [ ! -e "$clone/build/keldora-hall" ]; then
  ! (cd "$clone" && DESTDIR="$scratch/early-root" cmake --install build --prefix /usr) >"$scratch/early.log" 2>&1 ||
    fail "cmake --install installed a build without keldora-hall"
  # (CMake folds the message's lines)
  tr -s ' \n' '  ' <"$scratch/early.log" |
    grep -q "/build/keldora-hall is not built yet: run cmake --build [^ ]*/build --target installed_files first" ||
    { cat "$scratch/early.log"; fail "an install without keldora-hall does not say what to build"; }
fi

# The README's block under "Installing", each line as it stands; only the install goes into a
# scratch root (DESTDIR) instead of the prefix itself.
# (One awk reads the whole file: a reader that leaves early would end the writer of a pipe
# with SIGPIPE, and pipefail would end this script without a word.)
block=$(awk '/^## Installing/ { section = 1; next } section && /^## / { exit }
  section && /^```sh$/ { inside = 1; next } inside && /^```$/ { exit } inside' "$clone/README.md")
grep -q '^cmake --install build' <<<"$block" || fail "the README's install block has no cmake --install line: $block"
grep -q 'cpack -G DEB' <<<"$block" || fail "the README's install block makes no package: $block"
clone_root="$scratch/clone-root"
while IFS= read -r line; do
  [[ $line == "cmake --install "* ]] && line="DESTDIR='$clone_root' $line"
  (cd "$clone" && bash -euo pipefail -c "$line") >>"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log"; fail "the README's install command failed after the run command: $line"; }
done <<<"$block"
prefix=$(sed -n 's/^cmake --install build --prefix \([^ ]*\).*/\1/p' <<<"$block")
check_file_list "$clone_root" "${prefix:-/usr/local}"
deb=$(ls "$clone"/build/keldora_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "the README's install commands made no package"
contents=$(dpkg-deb --contents "$deb")
grep -q ' \./usr/bin/keldora-hall$' <<<"$contents" || fail "the package made from the README lacks keldora-hall"

# With the web address of the screenshot configured, the metainfo shows it and still validates;
# an address that would break the XML is refused.
shot=https://keldora.test/docs/hall.png
cmake -S "$clone" -B "$clone/build" -DKELDORA_SCREENSHOT_URL="$shot" >/dev/null
DESTDIR="$scratch/shot-root" cmake --install "$clone/build" --prefix /usr >/dev/null
shot_metainfo="$scratch/shot-root/usr/share/metainfo/org.keldora.Keldora.metainfo.xml"
grep -qF "<image type=\"source\" width=\"800\" height=\"600\">$shot</image>" "$shot_metainfo" ||
  fail "the metainfo does not show the configured screenshot"
appstreamcli validate --no-net "$shot_metainfo" >/dev/null ||
  { appstreamcli validate --no-net "$shot_metainfo"; fail "appstreamcli rejects the metainfo with its screenshot"; }
! cmake -S "$clone" -B "$clone/build" -DKELDORA_SCREENSHOT_URL='https://keldora.test/a<b>&c' >/dev/null 2>&1 ||
  fail "a screenshot address with <, > and & was taken"
echo "check-install: the README's install commands work right after the run command"
