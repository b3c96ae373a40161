// A reader that places its tiles on the window.
#pragma once

#include "form/main_window.h"
#include "hall/hall_state.h"
