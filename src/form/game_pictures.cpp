#include "form/game_pictures.h"

#include "art/machine_screen.h"
#include "form/hall_scene.h"
#include "ui/control.h"

namespace {

constexpr int kCell = 64;  // a tile's side in pixels

ui::PictureSize boxOf(const art::ScreenArea& area) { return {area.width(), area.height()}; }

// The screen's part that lies in a tile whose top is `top` rows below the machine cell's:
// black, with the picture centred in the whole screen.
void drawScreen(ui::Picture& tile, const art::ScreenArea& area, int top, const ui::Picture& picture) {
    tile.fill(area.x0, area.y0 - top, area.x1 + 1, area.y1 - top + 1, ui::Rgb{0, 0, 0});
    tile.copyDrawn(picture, area.x0 + (area.width() - picture.width()) / 2,
                   area.y0 - top + (area.height() - picture.height()) / 2);
}

}  // namespace

GamePicture scaleGamePicture(const ui::RgbPixels& pixels) {
    const ui::PictureSize panel{ui::twipsToPixels(panel_picture::kWidth), ui::twipsToPixels(panel_picture::kHeight)};
    GamePicture scaled{ui::fitted(pixels, panel), {}, {}};
    // A picture larger than the panel's is made smaller once: the screens' copies come from
    // the panel's, a fraction of the pixels to go over.
    const bool larger = pixels.width > scaled.panel.width();
    const ui::RgbPixels panelPixels = larger ? ui::pixelsOf(scaled.panel) : ui::RgbPixels{};
    const ui::RgbPixels& from = larger ? panelPixels : pixels;
    scaled.upright = ui::fitted(from, boxOf(art::uprightScreen()));
    scaled.table = ui::fitted(from, boxOf(art::tableScreen()));
    return scaled;
}

ui::Picture* GamePictures::tileOf(HallScene& form, const std::vector<TilePlacement>& tiles, int column, int row) {
    // The placed tile of the cell (form.tiles holds the template first, then one a placement).
    for (std::size_t i = 0; i < tiles.size() && i + 1 < form.tiles.size(); ++i) {
        if (tiles[i].column != column || tiles[i].row != row) continue;
        ui::Image& image = form.tiles[i + 1];
        if (!image.picture()) return nullptr;
        auto [at, added] = tiles_.try_emplace({column, row});
        if (added) {
            at->second = *image.picture();
            image.setPicture(&at->second);
        } else {
            image.pictureChanged();
        }
        return &at->second;
    }
    return nullptr;
}

void GamePictures::show(HallScene& form, const HallState& hall, const std::vector<TilePlacement>& tiles,
                        const std::string& shortName, GamePicture picture) {
    const GamePicture& kept = picture;
    for (const TilePlacement& t : tiles) {
        if (t.column < 0 || t.column >= HallState::kColumns || t.row < 0 || t.row >= HallState::kRows) continue;
        const int code = hall.grid[std::size_t(t.column)][std::size_t(t.row)];
        const int machine = code - cell::kFirstMachine + 1;
        if (code < cell::kFirstMachine || machine >= HallState::kGames) continue;
        const GameEntry& game = hall.games[std::size_t(machine)];
        if (!game.isGame() || game.shortName != shortName) continue;
        const std::optional<art::ScreenArea> area = art::machineScreen(paletteEntryPicture(t.entry).object);
        if (!area) continue;
        const ui::Picture& screen = boxOf(*area) == boxOf(art::uprightScreen()) ? kept.upright : kept.table;
        // The screen's rows above the cell lie in the tile of the cell above.
        if (area->y0 < 0)
            if (ui::Picture* above = tileOf(form, tiles, t.column, t.row - 1)) drawScreen(*above, *area, -kCell, screen);
        if (area->y1 >= 0)
            if (ui::Picture* own = tileOf(form, tiles, t.column, t.row)) drawScreen(*own, *area, 0, screen);
    }
    // The screens' copies are in the tiles now: the panel's alone is kept.
    panels_[shortName] = std::move(picture.panel);
    form.damage.mark();
}

const ui::Picture* GamePictures::panelPicture(const std::string& shortName) const {
    const auto it = panels_.find(shortName);
    return it == panels_.end() ? nullptr : &it->second;
}

void GamePictures::clear() {
    panels_.clear();
    tiles_.clear();
}
