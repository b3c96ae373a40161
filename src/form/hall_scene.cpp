#include "form/hall_scene.h"

#include "art/art.h"
#include "ui/panel_colours.h"

namespace {

using ui::kPanelNavy;
using ui::kPanelYellow;
constexpr ui::Rgb kBlack{0, 0, 0};

constexpr float kCellTwips = 960;
constexpr float kColumnZeroLeft = -720;  // column 0 starts three quarters of a cell left of the hall
constexpr float kFigureAboveCell = 1140;  // the figure's top stands this far above its cell's

ui::Font gothic(int points) {
    return ui::Font{"ＭＳ Ｐゴシック", points, true, ui::Charset::Japanese};
}
ui::Font sansSerif(int points) { return ui::Font{"MS Sans Serif", points, true, ui::Charset::Western}; }

}  // namespace

HallScene::HallScene()
    : hallPicture(art::hallBackground()),
      panelPicture(art::panelFrame),
      titlePicture(art::titleCard),
      icon(art::windowIcon()),
      figurePicture(art::pose(2, 0)),
      hallBox(damage, 0, 0, 12000, 9075, true, ui::Rgb{64, 64, 64}, &hallPicture),
      picinfo(damage, 3540, 3360, kPanelWidth, kPanelHeight, false, kPanelNavy, panelPicture),
      pictitle(damage, 60, 60, 5415, 3255, false, kPanelNavy, titlePicture),
      lbljoymdl(damage, 720, 2700, 4635, 375, true,
                "ｼﾞｮｲｽﾃｨｯｸ＆ｷｰﾎﾞｰﾄﾞ情報取得ﾓｼﾞｭｰﾙ",
                gothic(9), kPanelYellow, ui::Align::Left),
      lblversion(damage, 240, 1020, 4875, 375, true, "Version 0.02β ", gothic(9), kPanelYellow,
                 ui::Align::Right),
      lblPLAYDISP{
          ui::Label(damage, 120, 2520, 5355, 255, true, panel_lines::kExecute, gothic(9),
                    panel_lines::kOffered, ui::Align::Center),
          ui::Label(damage, 120, 2820, 5355, 255, true, panel_lines::kCancel, gothic(9), kPanelYellow,
                    ui::Align::Center),
      },
      lblgamename(damage, 120, 480, 5355, 555, true, "----", gothic(12), kPanelYellow, ui::Align::Center),
      lblplayed(damage, 120, 1050, 5355, 255, true, "", gothic(9), kPanelYellow, ui::Align::Center),
      lblchr(damage, 5580, 60, 2835, 315, true, "0", sansSerif(12), kBlack, ui::Align::Center),
      lblxy(damage, 60, 60, 5295, 435, true, "0", sansSerif(12), kBlack, ui::Align::Center),
      imgmy(damage, 6000, 2700, 960, 1920, true, &figurePicture) {
    tiles.emplace_back(damage, -240, 60, 960, 960, true, nullptr);

    // Stacking, back first. The layout fixes, from the front: picinfo, lblchr, tiles(0),
    // lblxy, imgmy. The tiles added at start-up go behind all of them, so the figure always
    // walks over the furniture and the readouts stay legible.
    hallBox.items = {&imgmy, &lblxy, &tiles[0], &lblchr};
    hallBox.boxes = {&picinfo};
    picinfo.items = {&lblgamename, &lblplayed, &lblPLAYDISP[0], &lblPLAYDISP[1]};
    picinfo.boxes = {&pictitle};
    pictitle.items = {&lblversion, &lbljoymdl};
}

ui::Image& HallScene::addTile(float left, float top, const ui::Picture* picture) {
    ui::Image& tile = tiles.emplace_back(tiles.front());
    tile.setLeft(left);
    tile.setTop(top);
    tile.setPicture(picture);
    tile.setEnabled(true);
    tile.setVisible(true);
    // Behind everything placed so far: tiles are added in front of the earlier tiles but
    // behind the figure, so insert just before the figure.
    std::size_t figureAt = 0;
    while (std::get_if<ui::Image*>(&hallBox.items[figureAt]) == nullptr ||
           std::get<ui::Image*>(hallBox.items[figureAt]) != &imgmy)
        ++figureAt;
    hallBox.items.insert(hallBox.items.begin() + figureAt, &tile);
    return tile;
}

void HallScene::placeTiles(const std::vector<TilePlacement>& placements, TilePalette& palette) {
    for (const TilePlacement& t : placements) addTileAt(t.column, t.row, palette.tile(t.entry));
}

ui::Image& HallScene::addTileAt(int column, int row, const ui::Picture* picture) {
    return addTile(float(column) * kCellTwips + kColumnZeroLeft, float(row) * kCellTwips, picture);
}

void HallScene::removeTiles() {
    std::erase_if(hallBox.items, [this](const ui::Item& item) {
        const auto* image = std::get_if<ui::Image*>(&item);
        return image && *image != &imgmy && *image != &tiles.front();
    });
    tiles.erase(tiles.begin() + 1, tiles.end());
    tiles.shrink_to_fit();
    damage.mark();
}

void HallScene::standFigureOn(int column, int row) {
    imgmy.setLeft(float(column) * kCellTwips + kColumnZeroLeft);
    imgmy.setTop(float(row) * kCellTwips - kFigureAboveCell);
}

bool HallScene::onHall(int x, int y) const {
    const int w = ui::twipsToPixels(hallBox.width());
    const int h = ui::twipsToPixels(hallBox.height());
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    if (!picinfo.visible()) return true;
    const int px = ui::twipsToPixels(picinfo.left());
    const int py = ui::twipsToPixels(picinfo.top());
    const bool inPanel = x >= px && y >= py && x < px + ui::twipsToPixels(picinfo.width()) &&
                         y < py + ui::twipsToPixels(picinfo.height());
    return !inPanel;
}
