// The info panel's one owner: opening it as a strip (the walk tick hands over), unfolding it
// to its layout size and folding it back a step a tick, and closing it (the panel tick hands
// back).
#pragma once

#include "form/hall_scene.h"
#include "hall/hall_state.h"
#include "ui/control.h"

namespace info_panel {

// The strip the panel opens as and folds back to: 60 twips high (and at most as wide).
inline constexpr float kStrip = 60;

// How far the panel grows or shrinks a tick, in twips: the one setting of its animation.
struct Steps {
    float width;
    float height;
};
inline constexpr Steps kSteps{800, 200};

// Opening shows the panel as a strip 0 wide and hands the ticks from the walk to the panel:
// walkTimer stops, panelTimer starts, the panel state is Widen.
// For a machine: its game's title, without the title card.
void openForGame(HallScene& form, HallState& hall, const GameEntry& game);
// For the title board: the title card; the title label keeps what it shows.
void openForTitleCard(HallScene& form, HallState& hall);

// Shows a game's picture in the panel's free middle, centred; none hides it.
void showGamePicture(HallScene& form, const ui::Picture* picture);

// Shows a game's title on the panel and notes whether it is the no-game preset.
void showGameTitle(HallScene& form, HallState& hall, const GameEntry& game);

// Hides the panel, hands the ticks back to the walk and sets the two lines as the next
// opening offers them again.
void close(HallScene& form);

// A step each, true when the phase is done. Every test is made on the size read back from the
// panel, never on the value asked for, so a panel that holds its size differently still stops
// where it shows. Unfolding never passes the layout size (HallScene::kPanelWidth and
// kPanelHeight) and is done once the panel is within a strip of it: 5600 × 3460 with the usual
// steps. Folding lands on the strip's height exactly, and is done at a width of a strip or
// less, never below 0.
bool widen(ui::Control& panel, float step);
bool heighten(ui::Control& panel, float step);
bool lower(ui::Control& panel, float step);
bool narrow(ui::Control& panel, float step);

}  // namespace info_panel
