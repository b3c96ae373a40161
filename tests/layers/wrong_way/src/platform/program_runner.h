// The platform implements the hall tool's seam to other programs.
#pragma once

#include <spawn.h>

#include "services/program_run.h"
