// Renders every picture of the artwork onto one PNG, labelled, for a person to look over:
// the screens, the figure's poses, the tile palette, a test hall showing that the tall
// objects join across cells, and machines and the panel showing their games' pictures.
//
//   contact_sheet OUT.png [HALL_DIR]
//
// A HALL_DIR with snap/ shows its games' pictures in its machines.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "art/art.h"
#include "art/bitmap_font.h"
#include "art/canvas.h"
#include "art/door.h"
#include "form/hall_scene.h"
#include "form/info_panel.h"
#include "form/picture_stores.h"
#include "hall/game_list.h"
#include "hall/game_picture_files.h"
#include "hall/hall_layout.h"
#include "hall/map_reader.h"
#include "hall/hall_state.h"
#include "platform/png_file.h"
#include "platform/png_reading.h"
#include "platform/font_rasterizer.h"
#include "ui/client_area.h"
#include "ui/compositor.h"

namespace {

constexpr int kScale = 2;
constexpr int kMargin = 24;
constexpr int kLabelGap = 4;
constexpr art::Rgb kSheet{48, 48, 56};
constexpr art::Rgb kInk{236, 236, 236};
constexpr art::Rgb kHeading{255, 208, 64};

const art::TextStyle kLabel{kInk, 1, 1, false};
const art::TextStyle kTitle{kHeading, 2, 2, true};

// Places pictures left to right on the sheet and starts a new row when one is full.
class Sheet {
public:
    explicit Sheet(int width) : width_(width) {}

    void heading(const std::string& text) {
        newRow();
        y_ += kMargin / 2;
        items_.push_back({kMargin, y_, text, nullptr, {}, true});
        y_ += art::kFontRows * 2 + kMargin / 2;
    }
    void picture(const ui::Picture& p, const std::string& label, int scale = kScale) {
        place(p.width() * scale, p.height() * scale);
        items_.push_back({x_, y_, label, nullptr, {}, false});
        items_.back().picture = p;
        items_.back().scale = scale;
        advance(p.width() * scale, p.height() * scale);
    }
    void frame(const ui::Frame& f, const std::string& label, int scale) {
        place(f.width * scale, f.height * scale);
        Item item{x_, y_, label, nullptr, {}, false};
        item.frame = std::make_shared<ui::Frame>(f);
        item.scale = scale;
        items_.push_back(std::move(item));
        advance(f.width * scale, f.height * scale);
    }
    void newRow() {
        if (x_ > kMargin) {
            y_ += rowH_ + kMargin;
            x_ = kMargin;
            rowH_ = 0;
        }
    }

    ui::Picture render() {
        newRow();
        ui::Picture out(width_, y_ + kMargin, ui::Picture::Kind::Opaque, "sheet");
        art::Canvas c(out);
        c.fill(0, 0, out.width() - 1, out.height() - 1, kSheet);
        for (const Item& it : items_) {
            if (it.isHeading) {
                art::drawText(c, it.x, it.y, it.label, kTitle);
                continue;
            }
            art::drawText(c, it.x, it.y, it.label, kLabel);
            const int top = it.y + art::kFontRows + kLabelGap;
            if (it.frame) {
                const ui::Frame& f = *it.frame;
                for (int y = 0; y < f.height * it.scale; ++y)
                    for (int x = 0; x < f.width * it.scale; ++x)
                        c.dot(it.x + x, top + y, f.rgb(x / it.scale, y / it.scale));
            } else {
                const ui::Picture& p = it.picture;
                for (int y = 0; y < p.height() * it.scale; ++y)
                    for (int x = 0; x < p.width() * it.scale; ++x) {
                        // A grey checkerboard behind the picture makes its transparency show.
                        const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
                        const art::Rgb under = dark ? art::Rgb{104, 104, 110} : art::Rgb{150, 150, 156};
                        const int px = x / it.scale, py = y / it.scale;
                        c.dot(it.x + x, top + y, p.transparent(px, py) ? under : p.rgb(px, py));
                    }
            }
        }
        return out;
    }

private:
    struct Item {
        int x, y;
        std::string label;
        std::shared_ptr<ui::Frame> frame;
        ui::Picture picture;
        bool isHeading;
        int scale = kScale;
    };
    void place(int w, int h) {
        (void)h;
        if (x_ > kMargin && x_ + w > width_ - kMargin) newRow();
    }
    void advance(int w, int h) {
        x_ += w + kMargin;
        rowH_ = std::max(rowH_, h + art::kFontRows + kLabelGap);
    }

    int width_;
    int x_ = kMargin, y_ = kMargin, rowH_ = 0;
    std::vector<Item> items_;
};

std::string tileLabel(int entry) {
    const char ch = char(entry + 32);
    return "tile " + std::to_string(entry) + " " + (ch == ' ' ? std::string("blank") : std::string(1, ch));
}

// Where a tile of cell (column, row) goes, and where the figure stands on that cell.
float cellLeft(int column) { return float(column * 960 - 720); }
float cellTop(int row) { return float(row * 960); }
float figureTop(int row) { return float(row * 960 - 1140); }

// Tall objects side by side: cabinets and medal machines against the wall, columns of
// tables with chairs on both sides, mixed table joints, railings, and the boy among them.
ui::Frame testHall(TilePalette& tiles, FigureSprites& figure, platform::FontRasterizer& text) {
    HallScene form;
    auto put = [&](int column, int row, int entry) {
        if (const ui::Picture* p = tiles.tile(entry)) form.addTile(cellLeft(column), cellTop(row), p);
    };
    auto column = [&](int c, int row, std::initializer_list<int> entries) {
        for (int e : entries) put(c, row++, e);
    };
    // Against the wall: four upright cabinets, both medal machines, vending machines.
    for (int i = 0; i < 4; ++i) column(1 + i, 2, {2 + 2 * i, 3 + 2 * i});
    column(5, 2, {42, 43});
    column(6, 2, {44, 45});
    int c = 7;
    for (int e : {48, 49, 50, 51, 52, 53}) put(c++, 3, e);
    put(10, 1, 60);
    put(11, 2, 54);
    put(12, 2, 56);
    put(11, 3, 1);
    put(12, 3, 0);
    // Three black tables with pink and red chairs, three white ones with blue and purple.
    column(1, 4, {30, 31, 31, 32});
    column(2, 4, {12, 13, 13, 14});
    column(3, 4, {33, 34, 34, 35});
    column(5, 4, {36, 37, 37, 38});
    column(6, 4, {18, 19, 19, 20});
    column(7, 4, {39, 40, 40, 41});
    // Mixed joints: black, white, black; and white, black, white.
    column(9, 4, {12, 15, 21, 14});
    column(10, 4, {18, 21, 15, 20});
    // A railing and a marker along the front.
    c = 1;
    for (int e : {68, 68, 69, 70, 70, 69, 68}) put(c++, 8, e);
    put(9, 8, 10);

    // The boy: at a cabinet, seated at both tables, and walking.
    form.imgmy.setLeft(cellLeft(4));
    form.imgmy.setTop(figureTop(4));
    form.imgmy.setPicture(&figure.pose(8, 0));
    auto figureAt = [&](int column, int row, int direction, int pose) {
        form.addTile(cellLeft(column), figureTop(row), &figure.pose(direction, pose));
    };
    figureAt(3, 5, 4, 5);
    figureAt(1, 6, 6, 5);
    figureAt(7, 7, 4, 5);
    figureAt(11, 6, 2, 2);
    figureAt(12, 5, 8, 0);

    ui::Frame frame(ui::kClientWidth, ui::kClientHeight);
    ui::compose(form.hallBox, text, frame);
    return frame;
}

// A made-up game's picture: a night sky over hills, a moon, a ship and a row of invaders.
ui::RgbPixels madeUpPicture(int width, int height) {
    ui::RgbPixels p{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 3)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* d = p.bytes.data() + (std::size_t(y) * width + x) * 3;
            const double u = double(x) / width, v = double(y) / height;
            ui::Rgb c{8, 8, std::uint8_t(40 + 80 * v)};
            if (v > 0.75 + 0.06 * std::sin(u * 9)) c = {32, std::uint8_t(120 + 60 * v), 48};
            if ((u - 0.75) * (u - 0.75) * width * width + (v - 0.2) * (v - 0.2) * height * height <
                0.01 * height * height)
                c = {240, 232, 160};
            if (v > 0.25 && v < 0.32 && int(u * 16) % 2 == 1 && u > 0.1 && u < 0.6) c = {120, 232, 168};
            if (v > 0.62 && v < 0.7 && u > 0.45 && u < 0.55) c = {240, 72, 64};
            d[0] = c.r, d[1] = c.g, d[2] = c.b;
        }
    return p;
}

// Two upright cabinets and a table cabinet showing made-up games' pictures, a wide one and a
// tall one, and the panel open for the first.
ui::Frame pictureHall(TilePalette& tiles, platform::FontRasterizer& text) {
    HallScene form;
    HallState hall;
    std::u32string line(180, U'=');
    const auto put = [&](int column, int row, char32_t c) { line[std::size_t(row * 15 + column)] = c; };
    put(1, 4, U'"'), put(1, 5, U'#');
    put(2, 4, U'&'), put(2, 5, U'\'');
    put(12, 5, U','), put(12, 6, U'4');
    const std::vector<TilePlacement> placed = layOutHall(line, hall.grid);
    hall.games[1] = {"wide", "A wide game"};
    hall.games[2] = {"tall", "A tall game"};
    hall.games[3] = {"tall", "A tall game"};
    form.placeTiles(placed, tiles);
    form.gamePictures.show(form, hall, placed, "wide", scaleGamePicture(madeUpPicture(320, 240)));
    form.gamePictures.show(form, hall, placed, "tall", scaleGamePicture(madeUpPicture(224, 288)));
    info_panel::openForGame(form, hall, hall.games[1]);
    form.picinfo.setWidth(HallScene::kPanelWidth);
    form.picinfo.setHeight(HallScene::kPanelHeight);
    ui::Frame frame(ui::kClientWidth, ui::kClientHeight);
    ui::compose(form.hallBox, text, frame);
    return frame;
}

// The hall of a map file as the player first sees it: the tiles the map places, the games'
// pictures of its snap/ and the boy at his start cell. Empty when the map cannot be read, with
// the reason in `error`.
std::optional<ui::Frame> exampleHall(const std::string& dir, TilePalette& tiles, platform::FontRasterizer& text,
                                     std::string& error) {
    const std::string path = dir + "/KELDORA.MAP";
    if (!std::ifstream(path)) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    HallScene form;
    HallState hall;
    const MapOutcome outcome = readHallMap(hall, path);
    if (!outcome.error.empty()) {
        error = path + ": " + outcome.error;
        return std::nullopt;
    }
    form.placeTiles(outcome.tiles, tiles);
    const HallFolder folder{dir};
    if (hasPictureFolder(folder) && loadGameList(hall, folder.gameListFile()).error.empty()) {
        platform::PngReader reader;
        for (int machine = 1; machine < HallState::kGames; ++machine) {
            const GameEntry& game = hall.games[std::size_t(machine)];
            const std::optional<std::string> file = game.isGame() ? gamePictureFile(folder, game.shortName) : std::nullopt;
            if (!file) continue;
            const ui::PictureRead read = reader.read(*file);
            if (read.error.empty())
                form.gamePictures.show(form, hall, outcome.tiles, game.shortName, scaleGamePicture(read.pixels));
            else
                std::fprintf(stderr, "contact_sheet: %s: %s\n", file->c_str(), read.error.c_str());
        }
    }
    ui::Frame frame(ui::kClientWidth, ui::kClientHeight);
    ui::compose(form.hallBox, text, frame);
    return frame;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: contact_sheet OUT.png [HALL_DIR]\n");
        return 2;
    }
    FigureSprites figure;
    TilePalette tiles;
    platform::FontRasterizer text;

    Sheet sheet(1600 + 2 * kMargin);
    sheet.heading("Screens");
    const ui::Picture hall = art::hallBackground();
    sheet.picture(hall, "hall background 800x600");
    sheet.picture(art::panelFrame(), "panel frame 374x231");
    sheet.picture(art::titleCard(), "title card 366x223");
    const ui::Picture icon = art::windowIcon();
    sheet.picture(icon, "window icon 16x16");
    sheet.picture(icon, "window icon x8", 8);

    sheet.heading("Figure");
    for (int d : {2, 4, 6, 8}) {
        sheet.newRow();
        for (int p = 0; p < 6; ++p) sheet.picture(figure.pose(d, p), "my" + std::to_string(d) + "/" + std::to_string(p));
    }

    sheet.heading("Tiles");
    for (int e = 0; e < TilePalette::kEntries; ++e) {
        if (e % 10 == 0) sheet.newRow();
        if (const ui::Picture* p = tiles.tile(e))
            sheet.picture(*p, tileLabel(e));
        else
            sheet.picture(ui::Picture(64, 64, ui::Picture::Kind::Masked), tileLabel(e) + " (none)");
    }

    sheet.heading("Doors");
    for (const char* label : {"Hub", "A–C", "1980–1983", "", "Donkey Kong to Galaga"})
        sheet.picture(art::door(label), std::string("door \"") + art::doorSign(label) + "\"");

    sheet.heading("Test hall");
    sheet.frame(testHall(tiles, figure, text), "tall objects across cells", kScale);

    sheet.heading("Game pictures");
    sheet.frame(pictureHall(tiles, text), "a wide and a tall game's picture in the screens and the panel", 1);

    if (argc == 3) {
        std::string error;
        const auto hallFrame = exampleHall(argv[2], tiles, text, error);
        if (!hallFrame) {
            std::fprintf(stderr, "contact_sheet: %s\n", error.c_str());
            return 1;
        }
        sheet.heading("Example hall");
        sheet.frame(*hallFrame, std::string(argv[2]) + "/KELDORA.MAP as the player sees it", 1);
    }

    return platform::png_file::writePicture(sheet.render(), argv[1], "contact_sheet") ? 0 : 1;
}
