# Shared by the script tests (sourced): a scratch folder, and apt-get, apt and sudo stand-ins
# first on PATH that note every call in $work/apt-calls and fail, so a test sees any attempt to
# consult apt and nothing is ever installed.
set -euo pipefail
source_dir=${KELDORA_SOURCE_DIR:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for tool in apt-get apt sudo; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/apt-calls"\nexit 1\n' "$tool" "$work" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done
export PATH="$work/bin:$PATH"
# As in CI: no terminal, no progress lines.
export CI=true
unset KELDORA_BUILD_TYPE KELDORA_BUILD_DRY_RUN CMAKE_GENERATOR

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

expect_no_apt() {
  [ ! -e "$work/apt-calls" ] || fail "apt was consulted: $(cat "$work/apt-calls")"
}
