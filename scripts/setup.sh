#!/usr/bin/env bash
# Installs every Debian package that the build, the program and the tests need (only those
# missing; apt is not consulted when all are installed), configures build/ (once: later builds
# re-run CMake themselves when a CMake file changed) and builds the targets named as arguments,
# everything when none is named. One line per stage; on a terminal also a progress line. The
# full output of apt, CMake and the compiler goes to a log file, printed whole when a step fails.
#
#   KELDORA_BUILD_DIR      build directory (build)
#   KELDORA_BUILD_TYPE     CMake build type for a new build directory (Release); naming
#                          another type than the directory's re-configures it
#   KELDORA_SETUP_LOG      the log file (setup.log in the build directory)
#   KELDORA_BUILD_DRY_RUN  1: list what the build would do in the log, build nothing
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
stage_name=setup
# shellcheck source=lib/stages.sh
source "$root/scripts/lib/stages.sh"
# shellcheck source=lib/configure.sh
source "$root/scripts/lib/configure.sh"

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libx11-dev libpng-dev libxfixes-dev libxtst-dev
  fonts-ipafont-gothic fonts-dejavu-core
  libxml2-dev
  libgtest-dev googletest libgmock-dev libbenchmark-dev nlohmann-json3-dev
  xvfb xdotool x11-utils imagemagick openbox
  desktop-file-utils appstream dpkg-dev fakeroot man-db groff-base
  clang libclang-rt-14-dev
  mame  # a real emulator for one end-to-end run of a made hall
)

build_dir=${KELDORA_BUILD_DIR:-build}
mkdir -p "$build_dir"
log=${KELDORA_SETUP_LOG:-$build_dir/setup.log}
: >"$log"

# --- packages: one dpkg query for all of them; apt only when some are missing
missing=()
installed=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
for p in "${packages[@]}"; do
  grep -qx "$p installed" <<<"$installed" || missing+=("$p")
done

apt_progress() {
  local line
  while IFS= read -r line; do
    case $line in
      dlstatus:*) progress "downloading packages: $(cut -d: -f3 <<<"$line" | cut -d. -f1) %" ;;
      pmstatus:*) progress "installing packages: $(cut -d: -f3 <<<"$line" | cut -d. -f1) %" ;;
    esac
  done
}

if ((${#missing[@]})); then
  say "installing ${#missing[@]} of ${#packages[@]} packages that the build, the program or its tests need: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null ||
      { say "installing packages needs root, and sudo is missing: run this script as root" >&2; exit 1; }
    say "installing packages needs root: apt-get runs through sudo (it may ask for your password)"
    sudo_cmd=(sudo)
    # Ask for the password now, before the output goes to the log.
    if [ -t 0 ]; then sudo -v; fi
  fi
  # (sudo clears the environment, so the front end is set behind it)
  apt_get=("${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
  progress "updating the package lists"
  run_logged "$log" "apt-get update" quiet_progress "${apt_get[@]}" update
  run_logged "$log" "apt-get install" apt_progress \
    "${apt_get[@]}" install -y --no-install-recommends -o APT::Status-Fd=1 "${missing[@]}"
  say "installed ${missing[*]}"
else
  say "all ${#packages[@]} packages installed"
fi

# --- configuring: only a new build directory, or one asked for another build type. Release,
# as the program is measured; debugging information would take a quarter of the compile time.
cached_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build_dir/CMakeCache.txt" 2>/dev/null || true)
if [ ! -f "$build_dir/CMakeCache.txt" ] ||
  { [ -n "${KELDORA_BUILD_TYPE:-}" ] && [ "$KELDORA_BUILD_TYPE" != "$cached_type" ]; }; then
  build_type=${KELDORA_BUILD_TYPE:-Release}
  say "configuring $build_dir/ ($build_type)"
  if [ -f "$build_dir/CMakeCache.txt" ]; then
    configure_cmd=(cmake -S . -B "$build_dir")
  else
    configure_command "$build_dir"
  fi
  run_logged "$log" "configuring $build_dir/" quiet_progress "${configure_cmd[@]}" -DCMAKE_BUILD_TYPE="$build_type"
else
  say "$build_dir/ configured already"
fi

# --- building
targets=("$@")
what=${targets[*]:-everything}
target_args=()
for t in "${targets[@]}"; do target_args+=(--target "$t"); done
build=(cmake --build "$build_dir" -j"$(nproc)" "${target_args[@]}")
if [ "${KELDORA_BUILD_DRY_RUN:-}" = 1 ]; then
  # Ninja's own dry run stops at the check of the globbed source lists; its command list does not.
  if [ -f "$build_dir/build.ninja" ]; then
    build=(ninja -C "$build_dir" -t commands "${targets[@]:-all}")
  else
    build+=(-- -n)
  fi
fi
build_steps_file=$(mktemp)
trap 'rm -f "$build_steps_file"' EXIT
progress_label="building $what"
run_logged "$log" "building $what" build_progress "${build[@]}"
steps=$(cat "$build_steps_file")
if [ "${KELDORA_BUILD_DRY_RUN:-}" = 1 ]; then
  say "dry run: the commands that build $what are in $log"
elif [ "${steps:-0}" -eq 0 ]; then
  say "nothing to build: $what up to date"
else
  say "built $what ($steps compile and link steps); full log: $log"
fi
