#!/usr/bin/env bash
# Measures what a new user waits for: clones this repository afresh into a scratch folder, runs
# scripts/run-example.sh under a virtual display until the program writes its first frame
# (the trace's `shown` record), then runs it a second time with nothing changed. Prints the time
# of each run, the processor time the first build took and the load of the machine. The
# packages are expected to be installed already (scripts/setup.sh).
#
# A new user has no compiler cache filled by earlier builds: ccache is kept out (no launcher
# that CMake would take from the environment, and CCACHE_DISABLE for compilers that are ccache's
# links), so every file is compiled as on a fresh machine.
set -euo pipefail
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
export CCACHE_DISABLE=1
root="$(cd "$(dirname "$0")/.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q "$root" "$work/clone"
clone="$work/clone"

to_first_frame() { # run number
  local trace="$work/trace-$1.jsonl" out="$work/run-$1.out" t0 t1 pid
  t0=$(date +%s.%N)
  # The first build's processor time is taken by timing a set-up of the same targets before
  # the run command (whose own set-up then finds nothing to do).
  KELDORA_TRACE=$trace setsid "$clone/scripts/with-display.sh" bash -c \
    "time bash '$clone/scripts/setup.sh' example_programs; exec bash '$clone/scripts/run-example.sh'" \
    >"$out" 2>&1 &
  pid=$!
  until grep -q '"ev": *"shown"' "$trace" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || { echo "run $1 ended before the first frame:"; cat "$out"; exit 1; }
    sleep 0.05
  done
  t1=$(date +%s.%N)
  kill -- -"$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  printf 'run %s: %.1f s from start to the first frame (load %s)\n' "$1" "$(bc <<<"$t1 - $t0")" \
    "$(cut -d' ' -f1-3 /proc/loadavg)"
  sed -n 's/^\(user\|sys\)\t/  set-up \1 /p' "$out"
}
to_first_frame 1
to_first_frame 2
