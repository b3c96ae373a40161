#!/usr/bin/env bash
# Builds the Debian package of a build (cpack -G DEB) and checks it: its contents, its
# dependencies (the linked libraries' packages and the fonts), and the program unpacked into a
# scratch root answering --version and --help.
#   check-package.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: check-package.sh BUILD_DIR}" && pwd)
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
files=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for f in ./usr/bin/keldora ./usr/bin/keldora-hall ./usr/share/man/man6/keldora.6 ./usr/share/applications/org.keldora.Keldora.desktop \
  ./usr/share/metainfo/org.keldora.Keldora.metainfo.xml ./usr/share/icons/hicolor/256x256/apps/keldora.png \
  ./usr/share/keldora/example/KELDORA.dat; do
  grep -qx -- "$f" <<<"$files" || fail "the package lacks $f"
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$deb" "$scratch"
env -u DISPLAY "$scratch/usr/bin/keldora" --version
env -u DISPLAY "$scratch/usr/bin/keldora" --help | head -n 1
echo "check-package: the package is complete and its program runs"
