// A reader that places its tiles on the window.
#pragma once

#include "form/hall_scene.h"
#include "hall/hall_state.h"
