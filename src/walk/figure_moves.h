// The first half of the walk tick: moves, turns, seats and animates the figure cell by cell.
#pragma once

#include <string>

#include "form/hall_scene.h"
#include "form/picture_stores.h"
#include "hall/hall_state.h"
#include "input/polled_input.h"

namespace walk {

// A tick at rest takes a poll and starts at most one move or turns the figure;
// a tick during a move takes its next 120-twip step and polls nothing.
void moveFigure(HallScene& form, HallState& hall, PolledInput& input, FigureSprites& sprites);

// The pose the pattern gives for an animation count: the digit at that place of walkPattern.
// A place beyond the pattern, or a character that is no pose number (0 to 5), gives 0.
int walkPose(const std::string& walkPattern, int walkCount);

}  // namespace walk
