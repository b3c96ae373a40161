// The panel tick (panelTimer): unfolds the info panel, waits for button 1 (launch) or
// button 2 (close), folds it away and hands back to the walk tick.
#pragma once

#include "form/hall_scene.h"
#include "hall/hall_folder.h"
#include "hall/hall_state.h"
#include "input/polled_input.h"
#include "panel/launcher.h"

// Does the work of the one state in hall.panelState and moves it on. The walk tick opens the
// panel (info_panel::open); PanelState::Close closes it (info_panel::close), which restarts
// walkTimer. A launch starts the emulator in `folder`.
void panelTick(HallScene& form, HallState& hall, PolledInput& input, Launcher& launcher, const HallFolder& folder);
