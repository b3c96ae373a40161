#!/usr/bin/env bash
# Measures keldora-hall as whole processes: check and preview on the example hall and on a made
# hall of 30 games (medians of 11 runs each: wall time, and processor time, user and system), and `new` over a ROM folder of 5,000 archive names with the
# stand-in emulator, whose own time is measured apart; then a building: `new` over 3,000 sets
# (the tool's own time beside the emulator's), and `check --all` and `preview --all` over the
# hundred-odd halls it makes; last `new` over 3,000, 10,000 and 40,000 sets with the emulator's
# answers replayed from files made once, so that nearly all the time is keldora-hall's own.
# Uses build/keldora-hall (or $1).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tool=${1:-$root/build/keldora-hall}
stand_in="$root/tests/hall_tool/emulator/stand_in.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "WALL ms | CPU ms": the medians of a command run 11 times (bash's `time`, to the millisecond).
median_ms() {
  local walls=() cpus=() TIMEFORMAT='%3R %3U %3S' measured
  for _ in $(seq 11); do
    measured=$({ time "$@" >/dev/null 2>&1; } 2>&1) || true
    read -r wall user system <<<"$measured"
    walls+=("$wall")
    cpus+=("$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.3f", u + s }')")
  done
  local wall cpu
  wall=$(printf '%s\n' "${walls[@]}" | sort -n | sed -n 6p)
  cpu=$(printf '%s\n' "${cpus[@]}" | sort -n | sed -n 6p)
  awk -v w="$wall" -v c="$cpu" 'BEGIN { printf "%.0f ms | %.0f ms", w * 1000, c * 1000 }'
}

mkdir "$work/roms"
for i in $(seq 0 4999); do : >"$work/roms/$(printf 'game%04d' "$i").zip"; done
mkdir "$work/roms30"
for i in $(seq 0 29); do : >"$work/roms30/$(printf 'game%04d' "$i").zip"; done
STAND_IN_MANY=30 "$tool" new "$work/hall30" --emulator "$stand_in" --rompath "$work/roms30" >/dev/null

echo "| measure | hall | wall, median | CPU, median |"
echo "|---|---|---|---|"
for hall in "$root/example" "$work/hall30"; do
  name=$([ "$hall" = "$root/example" ] && echo "example" || echo "made, 30 games")
  echo "| check | $name | $(median_ms "$tool" check "$hall") |"
  echo "| check --json | $name | $(median_ms "$tool" check --json "$hall") |"
  echo "| preview | $name | $(median_ms "$tool" preview "$hall" -o "$work/p.png") |"
  echo "| preview --scale 4 | $name | $(median_ms "$tool" preview "$hall" -o "$work/p.png" --scale 4) |"
done

# The emulator's own time: the three requests alone, as `new` makes them.
names=$(cd "$work/roms" && ls | sed 's/\.zip$//')
start=$(date +%s%N)
STAND_IN_MANY=5000 "$stand_in" -listfull >/dev/null
# shellcheck disable=SC2086
STAND_IN_MANY=5000 "$stand_in" -listxml $names >/dev/null
# shellcheck disable=SC2086
STAND_IN_MANY=5000 "$stand_in" -verifyroms -rompath "$work/roms" $names >/dev/null
end=$(date +%s%N)
emulator_ms=$(( (end - start) / 1000000 ))
start=$(date +%s%N)
STAND_IN_MANY=5000 "$tool" new "$work/hall5000" --emulator "$stand_in" --rompath "$work/roms" >/dev/null
end=$(date +%s%N)
total_ms=$(( (end - start) / 1000000 ))
echo "| new, 5,000 archive names | stand-in emulator | $total_ms ms in all, of which the emulator's own $emulator_ms ms | |"

# A building: `new` over 3,000 sets, its own time apart from the emulator's (wall and processor
# time; the processor time of a process counts the children it waited for, so the emulator's
# requests alone are measured the same way and taken off).
mkdir "$work/roms3000"
for i in $(seq 0 2999); do : >"$work/roms3000/$(printf 'game%04d' "$i").zip"; done
names3000=$(cd "$work/roms3000" && ls | sed 's/\.zip$//')
emulator_alone() {
  STAND_IN_MANY=3000 "$stand_in" -listfull >/dev/null
  # shellcheck disable=SC2086
  STAND_IN_MANY=3000 "$stand_in" -listxml $names3000 >/dev/null
  # shellcheck disable=SC2086
  STAND_IN_MANY=3000 "$stand_in" -verifyroms -rompath "$work/roms3000" $names3000 >/dev/null
}
make_building() {
  rm -rf "$work/building"
  STAND_IN_MANY=3000 "$tool" new "$work/building" --emulator "$stand_in" --rompath "$work/roms3000" >/dev/null
}
emulator_times=$(median_ms emulator_alone)
new_times=$(median_ms make_building)
make_building
halls=$("$tool" check --all --json "$work/building" | grep -c '"folder"')
own() { # "WALL ms | CPU ms" of `new` less the same of the emulator alone
  awk -v n="$new_times" -v e="$emulator_times" 'BEGIN { split(n, a, " "); split(e, b, " ");
    printf "%d ms | %d ms", a[1] - b[1], a[4] - b[4] }'
}
echo "| new, 3,000 sets (a building of $halls halls) | in all | $new_times |"
echo "| new, 3,000 sets | the emulator's requests alone | $emulator_times |"
echo "| new, 3,000 sets | keldora-hall's own (the difference) | $(own) |"
echo "| check --all | building of $halls halls | $(median_ms "$tool" check --all "$work/building") |"
echo "| check --all --json | building of $halls halls | $(median_ms "$tool" check --all --json "$work/building") |"
echo "| preview --all | building of $halls halls | $(median_ms "$tool" preview --all "$work/building" -o "$work/pictures") |"

# `new` over many sets, the stand-in emulator's answers made once and replayed (three `cat`s,
# measured apart and taken off): how keldora-hall's own time grows with the number of sets.
# A building holds 10,000 games; beyond them the sets are left out, each named in the report.
echo "| new, sets (answers replayed) | in all, wall | in all, CPU | answers alone, wall | answers alone, CPU | keldora-hall's own, wall | own, CPU |"
echo "|---|---|---|---|---|---|---|"
for sets in 3000 10000 40000; do
  roms="$work/roms-$sets" answers="$work/answers-$sets"
  mkdir "$roms" "$answers"
  (cd "$roms" && seq -f 'game%04g.zip' 0 $((sets - 1)) | xargs touch)
  names=$(cd "$roms" && ls | sed 's/\.zip$//')
  STAND_IN_MANY=$sets "$stand_in" -listfull >"$answers/listfull.txt"
  # shellcheck disable=SC2086
  STAND_IN_MANY=$sets "$stand_in" -listxml $names >"$answers/listxml.xml"
  # shellcheck disable=SC2086
  STAND_IN_MANY=$sets "$stand_in" -verifyroms -rompath "$roms" $names >"$answers/verifyroms.txt"
  replayed_alone() {
    for request in -listfull -listxml -verifyroms; do STAND_IN_ANSWERS=$answers "$stand_in" "$request" >/dev/null; done
  }
  replayed_new() {
    rm -rf "$work/replayed"
    STAND_IN_ANSWERS=$answers "$tool" new "$work/replayed" --emulator "$stand_in" --rompath "$roms" >/dev/null
  }
  emulator_times=$(median_ms replayed_alone)
  new_times=$(median_ms replayed_new)
  echo "| $sets | $new_times | $emulator_times | $(own) |"
done
