#!/usr/bin/env bash
# The run command, in a fresh build tree, builds the program and what the example hall runs,
# and none of the test programs, benchmarks, tools or fuzzers, nor the code that only they and
# keldora-hall link. The tree is configured for real;
# the build is a dry run, whose commands land in the set-up log: every target whose files the
# build compiles or links appears there as CMakeFiles/<target>.dir/.
source "$(dirname "$0")/script_support.sh"
scratch="$work/build"

KELDORA_BUILD_DIR="$scratch" KELDORA_SETUP_LOG="$work/run.log" KELDORA_BUILD_DRY_RUN=1 \
  bash "$source_dir/scripts/run-example.sh" >"$work/output" 2>&1 ||
  fail "run command failed: $(cat "$work/output")"
expect_no_apt
built_targets() { grep -o 'CMakeFiles/[^/ ]*\.dir/' "$1" | sed 's|CMakeFiles/||; s|\.dir/||' | sort -u; }
run_built=$(built_targets "$work/run.log")

# The same dry run for everything, to show the log names test programs when they are built.
KELDORA_BUILD_DIR="$scratch" KELDORA_SETUP_LOG="$work/all.log" KELDORA_BUILD_DRY_RUN=1 \
  bash "$source_dir/scripts/setup.sh" >/dev/null 2>&1 || fail "dry run of everything failed"
all_built=$(built_targets "$work/all.log")

grep -qx keldora <<<"$run_built" || fail "the run command does not build keldora: $run_built"
# Nor the code that only keldora-hall and the tools link: keldora-hall's commands, the replay.
for only_for_others in src/hall_tool/commands.cpp src/app/replay.cpp; do
  [ -e "$source_dir/$only_for_others" ] || fail "$only_for_others is gone: name another file keldora does not link"
  ! grep -q " -c [^ ]*/$only_for_others\b" "$work/run.log" || fail "the run command compiles $only_for_others"
  grep -q " -c [^ ]*/$only_for_others\b" "$work/all.log" || fail "a build of everything does not compile $only_for_others"
done
grep -qx test_walk <<<"$all_built" || fail "a build of everything lists no test program: $all_built"

not_for_the_run=(keldora_bench)
for dir in "$source_dir"/tests/*/; do
  compgen -G "$dir*.cpp" >/dev/null && not_for_the_run+=("test_$(basename "$dir")")
done
for file in "$source_dir"/tools/*.cpp "$source_dir"/fuzz/*.cpp; do
  [ -e "$file" ] && not_for_the_run+=("$(basename "$file" .cpp)")
done
for target in $run_built; do
  grep -qx "$target" <<<"$(printf '%s\n' "${not_for_the_run[@]}")" &&
    fail "the run command builds $target (all it builds: $(echo $run_built))"
  grep -qx "$target" <<<"$all_built" || fail "$target is not among the targets of a full build"
done
exit 0
