// The walk tick, the handler of walkTimer: the figure moved, then the facing probe.
#pragma once

#include "form/hall_scene.h"
#include "form/picture_stores.h"
#include "hall/hall_state.h"
#include "input/polled_input.h"

// Run on every tick of walkTimer (40 ms) while its interval is not 0.
void walkTick(HallScene& form, HallState& hall, PolledInput& input, FigureSprites& sprites);
