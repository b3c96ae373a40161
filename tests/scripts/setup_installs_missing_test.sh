#!/usr/bin/env bash
# A set-up that finds a package missing says which one and why, says that it needs root when it
# is not run as root, installs exactly that package (through sudo only when not root) and keeps
# apt's own output in the log. dpkg-query, apt-get, sudo, id and cmake are stand-ins here.
source "$(dirname "$0")/script_support.sh"
stand_in() { # name, body
  printf '#!/bin/sh\n%s\n' "$2" >"$work/bin/$1"
  chmod +x "$work/bin/$1"
}
# Every package is installed but xvfb.
stand_in dpkg-query 'for p in "$@"; do case $p in -*) ;; xvfb) ;; *) echo "$p installed" ;; esac; done'
stand_in apt-get 'echo "apt-get $*" >>"'"$work"'/apt-calls"; echo "apt says hello"; echo "pmstatus:xvfb:50.0:Installing xvfb"'
stand_in sudo 'echo "sudo" >>"'"$work"'/apt-calls"; exec "$@"'
stand_in cmake 'exit 0'

# user id, whether sudo is expected
cases=(
  "0 no"
  "1000 yes"
)
for case in "${cases[@]}"; do
  read -r uid via_sudo <<<"$case"
  stand_in id "echo $uid"
  rm -f "$work/apt-calls"
  output=$(KELDORA_BUILD_DIR="$work/build-$uid" KELDORA_SETUP_LOG="$work/setup-$uid.log" \
    bash "$source_dir/scripts/setup.sh" </dev/null 2>&1) || fail "uid $uid: set-up failed: $output"
  grep -Eqx 'setup: installing 1 of [0-9]+ packages that the build, the program or its tests need: xvfb' \
    <<<"$output" || fail "uid $uid: no line naming the package and why: $output"
  grep -qx 'setup: installed xvfb' <<<"$output" || fail "uid $uid: no line after installing: $output"
  root_note='setup: installing packages needs root: apt-get runs through sudo (it may ask for your password)'
  if [ "$via_sudo" = yes ]; then
    grep -qxF "$root_note" <<<"$output" || fail "uid $uid: no note on root: $output"
    grep -qx sudo "$work/apt-calls" || fail "uid $uid: apt-get did not run through sudo"
  else
    ! grep -qF "needs root" <<<"$output" || fail "uid $uid: a note on root when running as root: $output"
    ! grep -qx sudo "$work/apt-calls" || fail "uid $uid: sudo used as root"
  fi
  grep -q '^apt-get install .* xvfb$' "$work/apt-calls" || fail "uid $uid: xvfb not installed: $(cat "$work/apt-calls")"
  ! grep -q 'apt-get install .*cmake' "$work/apt-calls" || fail "uid $uid: an installed package asked for again"
  grep -qx 'apt says hello' "$work/setup-$uid.log" || fail "uid $uid: apt's output is not in the log"
  ! grep -q 'apt says hello' <<<"$output" || fail "uid $uid: apt's output on the screen: $output"
done
