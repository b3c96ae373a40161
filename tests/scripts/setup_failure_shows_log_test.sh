#!/usr/bin/env bash
# A step of the set-up that fails stops it with a non-zero status, prints the step's full
# output (which otherwise only goes to the log) and names the log file.
source "$(dirname "$0")/script_support.sh"
# A cmake that fails the way a compiler would, with more output than any progress line shows.
cat >"$work/bin/cmake" <<'FAKE'
#!/bin/sh
echo "first line of the compiler's output"
echo "src/hall/map_reader.cpp:12:3: error: something is wrong"
exit 2
FAKE
chmod +x "$work/bin/cmake"

status=0
output=$(KELDORA_BUILD_DIR="$work/build" KELDORA_SETUP_LOG="$work/setup.log" \
  bash "$source_dir/scripts/setup.sh" 2>&1) || status=$?
[ "$status" -ne 0 ] || fail "set-up reported success: $output"
expect_no_apt
for expected in \
  "first line of the compiler's output" \
  "src/hall/map_reader.cpp:12:3: error: something is wrong" \
  "setup: configuring $work/build/ failed; full log: $work/setup.log"; do
  grep -qxF "$expected" <<<"$output" || fail "missing line '$expected' in: $output"
done
grep -qxF "first line of the compiler's output" "$work/setup.log" || fail "the log lacks the output"
