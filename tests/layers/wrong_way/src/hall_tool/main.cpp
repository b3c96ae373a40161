// The hall tool's entry point may wire the platform in.
#include "hall_tool/commands.h"
#include "platform/program_runner.h"
