#!/usr/bin/env bash
# Builds the Debian package of a build (cpack -G DEB) and checks it: its contents, its
# dependencies (the linked libraries' packages and the fonts), the emulator it recommends, the
# copyright file (MIT), the man pages gzipped as Debian's are (-9n: no name, no time stamp,
# the source page inside), and the program unpacked into a scratch root answering --version
# and --help.
#   check-package.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: check-package.sh BUILD_DIR}" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "check-package: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/keldora_*.deb | head -n 1)
echo "-- $(basename "$deb")"
dpkg-deb --field "$deb"
echo "-- contents"
dpkg-deb --contents "$deb" | awk '{print $1, $6}'

depends=$(dpkg-deb --field "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for needed in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 libx11-6 libc6 libxml2 libpng16-16 fonts-ipafont-gothic fonts-dejavu-core; do
  grep -qxF "$needed" <<<"$names" || fail "Depends lacks $needed: $depends"
done
# Only what the programs link (keldora-hall adds libxml2 and libpng): none of the tests' or
# the benchmarks' libraries.
for unwanted in libgtest libbenchmark; do
  ! grep -q "$unwanted" <<<"$depends" || fail "Depends names $unwanted, which the program does not link: $depends"
done
# The emulator the halls are made for is recommended, not required: a hall may name another.
recommends=$(dpkg-deb --field "$deb" Recommends)
[ "$recommends" = mame ] || fail "Recommends is not mame: $recommends"
files=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for f in ./usr/bin/keldora ./usr/bin/keldora-hall ./usr/share/man/man6/keldora.6.gz ./usr/share/man/man6/keldora-hall.6.gz \
  ./usr/share/doc/keldora/copyright \
  ./usr/share/applications/org.keldora.Keldora.desktop \
  ./usr/share/metainfo/org.keldora.Keldora.metainfo.xml ./usr/share/icons/hicolor/256x256/apps/keldora.png \
  ./usr/share/keldora/example/KELDORA.dat; do
  grep -qx -- "$f" <<<"$files" || fail "the package lacks $f"
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$deb" "$scratch"

cmp -s "$scratch/usr/share/doc/keldora/copyright" "$source_dir/data/copyright" ||
  fail "the package's copyright file is not data/copyright"
grep -qx 'License: MIT' "$scratch/usr/share/doc/keldora/copyright" || fail "the package's copyright file does not name the MIT licence"
# Every man page gzipped, reproducibly, with the page of the source tree inside.
pages=$(grep '^\./usr/share/man/' <<<"$files" | grep -v '/$' || true)
[ -n "$pages" ] || fail "the package has no man page"
for page in $pages; do
  [[ $page == *.gz ]] || fail "the man page $page is not compressed"
  # gzip's header: the flags byte without FNAME (8), and a modification time of 0.
  read -r -a header < <(od -An -tu1 -j3 -N5 "$scratch/$page")
  [ $((header[0] & 8)) -eq 0 ] || fail "$page keeps the file's name (not gzip -n)"
  [ "${header[*]:1}" = "0 0 0 0" ] || fail "$page keeps a time stamp (not gzip -n)"
  [ "$(od -An -tu1 -j8 -N1 "$scratch/$page" | tr -d ' ')" = 2 ] || fail "$page is not compressed at -9"
  name=$(basename "$page" .gz)
  gzip -dc "$scratch/$page" | cmp -s - "$source_dir/data/$name" || fail "$page is not data/$name"
done
env -u DISPLAY "$scratch/usr/bin/keldora" --version
env -u DISPLAY "$scratch/usr/bin/keldora" --help | head -n 1
echo "check-package: the package is complete and its program runs"
