#!/usr/bin/env bash
# A second set-up of a build tree that is complete and up to date: every package is found
# installed without asking apt, the tree is not configured again and nothing is rebuilt, and the
# three stage lines say so.
source "$(dirname "$0")/script_support.sh"
build=${KELDORA_TEST_BUILD_DIR:?}

stamps() { stat -c '%n %Y' "$build/CMakeCache.txt" "$build/keldora"; }
before=$(stamps)
output=$(KELDORA_BUILD_DIR="$build" KELDORA_SETUP_LOG="$work/setup.log" \
  bash "$source_dir/scripts/setup.sh" keldora 2>&1) || fail "set-up failed: $output"

expect_no_apt
[ "$(stamps)" = "$before" ] || fail "the cache or the program was written: $before -> $(stamps)"
patterns=(
  '^setup: all [0-9]+ packages installed$'
  "^setup: $build/ configured already\$"
  '^setup: nothing to build: keldora up to date$'
)
mapfile -t lines <<<"$output"
[ "${#lines[@]}" -eq "${#patterns[@]}" ] || fail "expected ${#patterns[@]} stage lines, got: $output"
for i in "${!patterns[@]}"; do
  [[ ${lines[i]} =~ ${patterns[i]} ]] || fail "line $((i + 1)) '${lines[i]}' does not match '${patterns[i]}'"
done
