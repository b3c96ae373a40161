// The closing half of the walk tick: status readout, facing code, and the triggers that
// open the panel.
#pragma once

#include <string>

#include "form/hall_scene.h"
#include "hall/hall_state.h"
#include "input/polled_input.h"

namespace walk {

// Writes the status readout, then the code of the faced cell into lblchr (not in row 0 and
// not before the first move or turn), then, with button 1 down in the last poll, opens the panel for a faced
// machine (codes 10 to 39) or the title board (code 6) and hands the tick over to panelTimer.
void facingProbe(HallScene& form, HallState& hall, const PolledInput& input);

// "left:top:column:row:code,buttons" of the figure, e.g. "6000:2700:7:4:0,0".
std::string statusReadout(const HallScene& form, const HallState& hall, std::int32_t buttons);

// Keeps the code of the faced cell and shows it in lblchr.
void showFacedCode(HallScene& form, HallState& hall, std::int16_t code);

}  // namespace walk
