#!/usr/bin/env bash
# Runs a command with a virtual X display of its own (Xvfb, 24-bit, 1280 × 1024 or the size
# KELDORA_SCREEN gives, e.g. 1920x1080), so the window tests pass on a machine with no screen.
# The display ends with the command.
set -euo pipefail
number_file=$(mktemp)
# The server picks a free display number itself and writes it to fd 5: no race with another
# run starting at the same moment. -noreset: by default the server resets whenever its last
# client leaves, and a client connecting during that reset is refused (one connection in
# fifteen, connecting one after another as the tests do).
Xvfb -displayfd 5 -noreset -screen 0 "${KELDORA_SCREEN:-1280x1024}x24" -nolisten tcp 5>"$number_file" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -f "$number_file"' EXIT
for _ in $(seq 1 200); do
  [ -s "$number_file" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.05
done
n=$(tr -dc '0-9' <"$number_file")
[ -n "$n" ] || { echo "with-display: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$n"
for _ in $(seq 1 100); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.05
done
xdpyinfo >/dev/null 2>&1 || { echo "with-display: Xvfb did not answer on $DISPLAY" >&2; exit 1; }
"$@"
