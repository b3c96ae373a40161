// The games' pictures of the hall shown: one game's picture scaled once for each place it
// shows (the open panel, an upright cabinet's screen, a table's screen), and the tiles of the
// machines whose screens show it. Only the scaled copies are kept, until the hall is left.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "hall/hall_layout.h"
#include "hall/hall_state.h"
#include "ui/fitted_picture.h"
#include "ui/picture.h"
#include "ui/picture_file.h"

struct HallScene;

// The free middle of the open panel, between a line's room under the title and the two lines
// of controls, in twips of the panel: the picture stands centred in it.
namespace panel_picture {
inline constexpr float kLeft = 120;
inline constexpr float kTop = 1290;
inline constexpr float kWidth = 5355;
inline constexpr float kHeight = 1200;
}  // namespace panel_picture

// One game's picture at each size it shows, its proportions kept.
struct GamePicture {
    ui::Picture panel;
    ui::Picture upright;  // fits an upright cabinet's screen
    ui::Picture table;    // fits a table cabinet's screen
};
GamePicture scaleGamePicture(const ui::RgbPixels& pixels);

class GamePictures {
public:
    // Shows `picture` for the game `shortName`: in the screen of every machine of that game
    // (the hall's cells, games and the tiles placed for it, in order), letterboxed in black,
    // and in the panel opened for it.
    void show(HallScene& form, const HallState& hall, const std::vector<TilePlacement>& tiles,
              const std::string& shortName, GamePicture picture);
    // The picture for the panel of the game `shortName`, or nullptr: it has none.
    const ui::Picture* panelPicture(const std::string& shortName) const;
    // Forgets every picture: the hall's tiles must be gone (HallScene::removeTiles).
    void clear();
    std::size_t shown() const { return panels_.size(); }

private:
    // The cell's tile as this store keeps it (a copy of the placed one, shown in its place), or
    // nullptr: no picture was placed there.
    ui::Picture* tileOf(HallScene& form, const std::vector<TilePlacement>& tiles, int column, int row);

    std::map<std::string, ui::Picture> panels_;  // each game's picture for the panel
    // The tiles with a screen drawn in, by cell; a cell's tile the form shows points here.
    std::map<std::pair<int, int>, ui::Picture> tiles_;
};
