// The launch step of the panel tick: start the emulator with the faced machine's short name
// and wait until it has ended, then let the panel tick run on in its after-game state.
#pragma once

#include "form/hall_scene.h"
#include "hall/hall_folder.h"
#include "hall/hall_state.h"
#include "panel/launcher.h"

// Stops panelTimer, starts the emulator of `folder`, in that folder, for the machine whose code
// the figure faces (hall.facedCode, shown in lblchr) and waits for it (the title board and
// numbers outside the game table start nothing), then restarts panelTimer and moves on to
// PanelState::AfterGame. Whether the start succeeded makes no difference here: the launcher
// reports its own failures.
void launchStep(HallScene& form, HallState& hall, Launcher& launcher, const HallFolder& folder);
