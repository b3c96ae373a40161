// The walk as it should be.
#pragma once

#include <string>

#include "form/main_window.h"
#include "hall/hall_state.h"
