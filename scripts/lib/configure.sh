# The command that configures a new build directory (sourced, not run): CMake with Ninja when it
# is installed (a no-op build takes no time, and its [done/all] lines give the progress), unless
# CMAKE_GENERATOR names another generator.
configure_command() { # directory, cmake options...; sets the array configure_cmd
  configure_cmd=(cmake -S . -B "$@")
  if [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null; then
    configure_cmd+=(-G Ninja)
  fi
}
