#!/usr/bin/env bash
# Sets up (packages and build) and runs every test: the unit and end-to-end tests under a
# virtual display, the logic and its unit tests built alone without the platform (so a platform
# include in the logic fails the run), the unit tests again built with AddressSanitizer and
# UndefinedBehaviorSanitizer, and fuzzes the map and game list readers for a while
# (KELDORA_FUZZ_SECONDS each, 60 by default). Any failure, sanitizer report or fuzzer finding
# fails the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
jobs=$(nproc)

echo "== set-up and build"
"$root/scripts/setup.sh"

echo "== unit and end-to-end tests"
"$root/scripts/with-display.sh" ctest --test-dir build --output-on-failure -j"$jobs"

echo "== the logic and its unit tests without the platform"
cmake -S . -B build-logic -DKELDORA_PLATFORM=OFF -DKELDORA_BENCH=OFF >/dev/null
if grep -v '^//' build-logic/CMakeCache.txt | grep -qE 'pkgcfg_lib_|SDL2|libpng|fontconfig'; then
  echo "the build without the platform looked for the platform's libraries"; exit 1
fi
cmake --build build-logic -j"$jobs"
ctest --test-dir build-logic --output-on-failure -j"$jobs"

echo "== unit tests with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKELDORA_SANITIZE=ON -DKELDORA_BENCH=OFF >/dev/null
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0" \
  "$root/scripts/with-display.sh" ctest --test-dir build-sanitize --output-on-failure -j"$jobs" -L unit

echo "== fuzzing the readers and the parameter-text splitter"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELDORA_FUZZ=ON \
  -DKELDORA_BENCH=OFF >/dev/null
# target, seed corpus (or -), seconds
fuzz_runs=(
  "map_reader_fuzz fuzz/corpus/map ${KELDORA_FUZZ_SECONDS:-60}"
  "game_list_fuzz fuzz/corpus/gamelist ${KELDORA_FUZZ_SECONDS:-60}"
  "parameter_text_fuzz - $(( ${KELDORA_FUZZ_SECONDS:-60} / 2 ))"
)
targets=()
for run in "${fuzz_runs[@]}"; do targets+=("${run%% *}"); done
cmake --build build-fuzz -j"$jobs" --target "${targets[@]}"
for run in "${fuzz_runs[@]}"; do
  read -r target seeds seconds <<<"$run"
  work="build-fuzz/corpus-$target"
  mkdir -p "$work"
  corpora=("$work")
  [ "$seeds" = - ] || corpora+=("$seeds")
  echo "-- $target for $seconds s"
  set +e
  "build-fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
    "${corpora[@]}" >"build-fuzz/$target.log" 2>&1
  status=$?
  set -e
  tail -n 6 "build-fuzz/$target.log"
  [ "$status" -eq 0 ] || { echo "$target found a fault: see build-fuzz/$target.log"; exit 1; }
done

echo "== all tests passed"
