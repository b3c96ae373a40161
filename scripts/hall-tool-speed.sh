#!/usr/bin/env bash
# Measures keldora-hall: check and preview on the example hall and on a made hall of 30
# games (median of 11 runs each), and `new` over a ROM folder of 5,000 archive names with the
# stand-in emulator, whose own time is measured apart. Uses build/keldora-hall (or $1).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tool=${1:-$root/build/keldora-hall}
stand_in="$root/tests/hall_tool/emulator/stand_in.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Median wall time in milliseconds of a command run 11 times.
median_ms() {
  local times=()
  for _ in $(seq 11); do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 6p | awk '{printf "%.1f", $1 / 1000}'
}

mkdir "$work/roms"
for i in $(seq 0 4999); do : >"$work/roms/$(printf 'game%04d' "$i").zip"; done
mkdir "$work/roms30"
for i in $(seq 0 29); do : >"$work/roms30/$(printf 'game%04d' "$i").zip"; done
STAND_IN_MANY=30 "$tool" new "$work/hall30" --emulator "$stand_in" --rompath "$work/roms30" >/dev/null

echo "| measure | hall | median |"
echo "|---|---|---|"
for hall in "$root/example" "$work/hall30"; do
  name=$([ "$hall" = "$root/example" ] && echo "example" || echo "made, 30 games")
  echo "| check | $name | $(median_ms "$tool" check "$hall") ms |"
  echo "| check --json | $name | $(median_ms "$tool" check --json "$hall") ms |"
  echo "| preview | $name | $(median_ms "$tool" preview "$hall" -o "$work/p.png") ms |"
  echo "| preview --scale 4 | $name | $(median_ms "$tool" preview "$hall" -o "$work/p.png" --scale 4) ms |"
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
echo "| new, 5,000 archive names | stand-in emulator | $total_ms ms in all, of which the emulator's own $emulator_ms ms |"
