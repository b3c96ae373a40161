// The walk as it should be.
#pragma once

#include <string>

#include "form/hall_scene.h"
#include "hall/hall_state.h"
