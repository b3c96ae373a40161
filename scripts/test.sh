#!/usr/bin/env bash
# Sets up (packages and build) and runs every test: the unit, end-to-end and installation
# tests under a virtual display; the logic and its unit tests built alone without the platform
# (so a platform include in the logic fails the run); builds and checks the Debian package; runs
# the unit tests again built with AddressSanitizer and UndefinedBehaviorSanitizer, and fuzzes
# the map and game list readers for a while (KELDORA_FUZZ_SECONDS each, 60 by default). Any
# failure, sanitizer report or fuzzer finding fails the run. Arguments name the stages to run
# alone (the names in `stages` below).
#
# One line per stage; on a terminal also a progress line (tests done, build steps, the fuzzer's
# seconds left). The output of each stage goes to a log in its build directory, printed whole
# when the stage fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
jobs=$(nproc)
stage_name=test
# shellcheck source=lib/stages.sh
source "$root/scripts/lib/stages.sh"
# shellcheck source=lib/configure.sh
source "$root/scripts/lib/configure.sh"

# Configures (when new) and builds a build directory of its own, with its log in it.
build_tree() { # directory, label, cmake options...
  local dir=$1 label=$2
  shift 2
  mkdir -p "$dir"
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    configure_command "$dir" "$@"
    progress "configuring $dir/"
    : >"$dir/build.log"
    run_logged "$dir/build.log" "configuring $dir/" quiet_progress "${configure_cmd[@]}"
  fi
  progress_label="building $label" run_logged "$dir/build.log" "building $label" build_progress \
    cmake --build "$dir" -j"$jobs" "${build_targets[@]}"
}

# Runs ctest in a build directory under a virtual display; its output goes to test.log there.
run_tests() { # directory, label, ctest options...
  local dir=$1 label=$2
  shift 2
  : >"$dir/test.log"
  progress_label=$label run_logged "$dir/test.log" "$label" test_progress \
    "$root/scripts/with-display.sh" ctest --test-dir "$dir" --output-on-failure -j"$jobs" "$@"
  say "$label: all $(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$dir/test.log") passed"
}

# --- the stages, in order; a new stage is a function here and a line in `stages` below

stage_setup() {
  "$root/scripts/setup.sh"
}

stage_unit_and_e2e() {
  say "unit and end-to-end tests"
  run_tests build "unit and end-to-end tests"
}

# The logic and its unit tests built alone with the platform switched off: a platform include
# in the logic fails its build, and the configure step must not look for the platform's libraries.
stage_logic_alone() {
  say "the logic and its unit tests without the platform"
  build_targets=()
  build_tree build-logic "the logic without the platform" -DKELDORA_PLATFORM=OFF -DKELDORA_BENCH=OFF
  local looked
  if looked=$(grep -v '^//' build-logic/CMakeCache.txt | grep -E 'pkgcfg_lib_|SDL2|libpng|fontconfig|libxml'); then
    say "the build without the platform looked for the platform's libraries:" >&2
    printf '%s\n' "$looked" >&2
    exit 1
  fi
  run_tests build-logic "unit tests without the platform"
}

stage_package() {
  say "the Debian package"
  "$root/scripts/check-package.sh" build >build/check-package.log 2>&1 ||
    fail_with_log build/check-package.log "the Debian package"
  say "$(tail -n 1 build/check-package.log)"
}

stage_sanitizers() {
  say "unit tests with AddressSanitizer and UndefinedBehaviorSanitizer"
  build_targets=()
  build_tree build-sanitize "the sanitizer build" -DCMAKE_BUILD_TYPE=Debug -DKELDORA_SANITIZE=ON -DKELDORA_BENCH=OFF
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0" \
    run_tests build-sanitize "sanitizer unit tests" -L '^(unit|soak)$'
}

stage_fuzzing() {
  # target, seed corpus (or -), seconds
  local fuzz_runs=(
    "map_reader_fuzz fuzz/corpus/map ${KELDORA_FUZZ_SECONDS:-60}"
    "game_list_fuzz fuzz/corpus/gamelist ${KELDORA_FUZZ_SECONDS:-60}"
    "door_list_fuzz fuzz/corpus/doors ${KELDORA_FUZZ_SECONDS:-60}"
    "parameter_text_fuzz - $((${KELDORA_FUZZ_SECONDS:-60} / 2))"
    "settings_file_fuzz fuzz/corpus/settings $((${KELDORA_FUZZ_SECONDS:-60} / 2))"
    "png_reading_fuzz fuzz/corpus/png $((${KELDORA_FUZZ_SECONDS:-60} / 2))"
  )
  say "fuzzing the readers and the parameter-text splitter"
  build_targets=()
  local run target seeds seconds
  for run in "${fuzz_runs[@]}"; do build_targets+=(--target "${run%% *}"); done
  CC=clang CXX=clang++ build_tree build-fuzz "the fuzzers" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKELDORA_FUZZ=ON -DKELDORA_BENCH=OFF
  for run in "${fuzz_runs[@]}"; do
    read -r target seeds seconds <<<"$run"
    local work="build-fuzz/corpus-$target" log="build-fuzz/$target.log"
    mkdir -p "$work"
    local corpora=("$work")
    [ "$seeds" = - ] || corpora+=("$seeds")
    "build-fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
      "${corpora[@]}" >"$log" 2>&1 &
    local pid=$! started=$SECONDS
    while kill -0 "$pid" 2>/dev/null; do
      local left=$((seconds - (SECONDS - started)))
      progress "fuzzing $target: $((left > 0 ? left : 0)) s left"
      sleep 1
    done
    local status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail_with_log "$log" "$target (a fault was found)"
    say "$target: $seconds s, $(sed -n 's/^stat::number_of_executed_units: *//p' "$log") inputs, no fault"
  done
}

stages=(
  setup
  unit_and_e2e
  logic_alone
  package
  sanitizers
  fuzzing
)
# Stages named as arguments run alone, in the order given: `scripts/test.sh unit_and_e2e`.
[ $# -eq 0 ] || stages=("$@")
for stage in "${stages[@]}"; do
  "stage_$stage"
done
say "all tests passed"
