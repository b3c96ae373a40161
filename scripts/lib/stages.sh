# How the project's scripts report what they do (sourced, not run): one line per stage; on a
# terminal a progress line that rewrites itself while a long step runs, and nothing of the kind
# when the output is a file or a pipe (CI); the full output of each long step goes to a log file
# that is printed whole when the step fails.
#
# The sourcing script sets stage_name (the word in front of every line, e.g. "setup").

# Whether progress lines are wanted: only when standard output is a terminal and not in CI.
on_terminal() {
  [ -t 1 ] && [ "${CI:-}" != true ]
}

# One stage line.
say() {
  clear_progress
  printf '%s: %s\n' "$stage_name" "$*"
}

# A progress line that the next progress or stage line overwrites; nothing off a terminal.
progress() {
  on_terminal || return 0
  printf '\r\033[K%s: %s' "$stage_name" "$*"
}

# Wipes a progress line (progress readers run in a pipeline, so the line is wiped blindly).
clear_progress() {
  on_terminal || return 0
  printf '\r\033[K'
}

# Stops the script after a failed step: names the step, prints its log whole, says where it is.
fail_with_log() { # log, what failed
  clear_progress
  printf '%s: %s failed; its full log (%s) follows\n' "$stage_name" "$2" "$1" >&2
  cat "$1" >&2
  printf '%s: %s failed; full log: %s\n' "$stage_name" "$2" "$1" >&2
  exit 1
}

# Runs a command with its standard output and error appended to a log; every line is also handed
# to a progress reader (a function that reads lines on its standard input and calls `progress`).
# A failure prints the log whole and stops the script.
run_logged() { # log, what (for the failure message), progress reader, command...
  local log=$1 what=$2 reader=$3
  shift 3
  local statuses
  set +e
  "$@" 2>&1 | tee -a "$log" | "$reader"
  statuses=("${PIPESTATUS[@]}")
  set -e
  clear_progress
  [ "${statuses[0]}" -eq 0 ] || fail_with_log "$log" "$what"
}

# Progress readers for run_logged.

# Shows nothing: for quick steps whose output only belongs in the log.
quiet_progress() {
  cat >/dev/null
}

# A build by Ninja ("[12/54] Building ...") or Make ("[ 45%] Building ..."): steps done out of
# all, or the percentage. Writes the number of compile and link steps it saw to the file
# $build_steps_file when that is set.
build_progress() {
  local line steps=0
  while IFS= read -r line; do
    case $line in
      *"Building "* | *"Linking "*) steps=$((steps + 1)) ;;
    esac
    if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      progress "${progress_label:-building}: ${BASH_REMATCH[1]}/${BASH_REMATCH[2]}"
    elif [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
      progress "${progress_label:-building}: ${BASH_REMATCH[1]} %"
    fi
  done
  echo "$steps" >"${build_steps_file:-/dev/null}"
}

# ctest's lines "  12/120 Test  #12: name ....   Passed": tests done out of all, and failures.
test_progress() {
  local line failed=0
  while IFS= read -r line; do
    if [[ $line =~ ^\ *([0-9]+)/([0-9]+)\ Test\ + ]]; then
      [[ $line == *Passed* ]] || failed=$((failed + 1))
      progress "${progress_label:-testing}: ${BASH_REMATCH[1]}/${BASH_REMATCH[2]}$( ((failed)) && echo ", $failed failed")"
    fi
  done
}
