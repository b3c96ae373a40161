#!/usr/bin/env bash
# Sets up (packages once; configures and builds only the program and what the example hall runs)
# and opens the hall of the bundled example folder. With KELDORA_BUILD_DRY_RUN=1 it stops after
# listing the build's steps in the set-up log.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" example_programs
[ "${KELDORA_BUILD_DRY_RUN:-}" != 1 ] || exit 0
build_dir=${KELDORA_BUILD_DIR:-build}
case $build_dir in /*) ;; *) build_dir="$root/$build_dir" ;; esac
cd "$root/example"
exec "$build_dir/keldora"
