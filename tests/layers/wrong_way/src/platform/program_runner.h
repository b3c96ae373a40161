// The platform implements the hall tool's seam to other programs.
#pragma once

#include <spawn.h>

#include "hall_tool/program_run.h"
