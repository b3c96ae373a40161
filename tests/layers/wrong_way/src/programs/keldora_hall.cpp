// keldora-hall's entry point wires the platform in.
#include "hall_tool/commands.h"
#include "platform/program_runner.h"
