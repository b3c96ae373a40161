// The platform reaching past an interface into the hall tool's code.
#pragma once

#include "hall_tool/commands.h"
