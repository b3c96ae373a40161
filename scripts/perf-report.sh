#!/usr/bin/env bash
# Builds a release binary and prints the performance report as a Markdown table: first frame,
# CPU standing and walking, memory, tick periods, launch overhead and reading a 100 MB game
# list, measured under a virtual display (full screen beside 1x under one of 1920 x 1080); then first frame, resident memory, CPU standing
# and wake-ups standing (context switches from /proc/PID/status over the same seconds) beside the floor program's (../shared/perf/floor_sdl.c next to the repository, the least an
# SDL2 program does to show the same window), measured in the same runs, with their ratios.
# Extra arguments go to perf_report (--runs N, --seconds S, --launches N, --only PART). The
# machine's load is printed with the figures: on a shared machine they are only as quiet as
# the neighbours; the ratios much less depend on it than the absolute figures.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build=${KELDORA_RELEASE_DIR:-build-release}

echo "== release build in $build" >&2
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
targets=(keldora perf_report perf_emulator)
# The benchmarks are built where Google Benchmark is installed.
if cmake --build "$build" --target help | grep keldora_bench >/dev/null; then targets+=(keldora_bench); fi
cmake --build "$build" -j2 --target "${targets[@]}" >&2

# The floor, built as its own header says (KELDORA_FLOOR_SOURCE names another copy of it).
floor_source=${KELDORA_FLOOR_SOURCE:-$root/../shared/perf/floor_sdl.c}
[ -f "$floor_source" ] || { echo "perf-report: the floor program $floor_source is missing" >&2; exit 1; }
# shellcheck disable=SC2046  # pkg-config's flags are separate words
cc -O2 "$floor_source" -o "$build/floor_sdl" $(pkg-config --cflags --libs sdl2 SDL2_ttf fontconfig x11)

echo "== uptime: $(uptime)" >&2
# Which part alone, if the arguments ask for one.
only=""
args=("$@")
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
  [ "${args[i]}" = --only ] && only=${args[i + 1]}
done
if [ "$only" != fullscreen ]; then
  # A screen the window at --scale 2 (1600 x 1200) fits on.
  KELDORA_SCREEN=${KELDORA_SCREEN:-1920x1200} "$root/scripts/with-display.sh" "$build/perf_report" --binary "$build/keldora" --emulator "$build/perf_emulator" \
    --floor "$build/floor_sdl" "$@"
fi
if [ -z "$only" ] || [ "$only" = fullscreen ]; then
  # Full screen on the usual screen of today, 1920 x 1080, beside the window at 1x.
  echo
  echo "Full screen at 1920 x 1080:"
  echo
  KELDORA_SCREEN=1920x1080 "$root/scripts/with-display.sh" "$build/perf_report" --binary "$build/keldora" --emulator "$build/perf_emulator" \
    "$@" --only fullscreen
fi

# The game list benchmark, where the build has one.
if [[ " ${targets[*]} " == *" keldora_bench "* ]] &&
   "$build/keldora_bench" --benchmark_list_tests 2>/dev/null | grep GameList >/dev/null; then
  echo
  echo "keldora_bench, game list cases:"
  echo '```'
  "$build/keldora_bench" --benchmark_filter=GameList 2>&1
  echo '```'
fi
