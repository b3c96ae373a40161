// The games' pictures in the machines' screens and in the open panel: the tiles the hall shows
// carry them, letterboxed in black, proportions kept; the panel shows its game's alone.
#include "form/game_pictures.h"

#include <gtest/gtest.h>

#include "form/hall_scene.h"
#include "form/info_panel.h"

namespace {

constexpr ui::Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0};

// Left half red, right half blue.
ui::RgbPixels halves(int width, int height) {
    ui::RgbPixels p{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.bytes.insert(p.bytes.end(), {std::uint8_t(x < width / 2 ? 255 : 0), 0, std::uint8_t(x < width / 2 ? 0 : 255)});
    return p;
}

// Two upright cabinets (machines 1 and 2, their bases in row 4, columns 6 and 8) and a table
// cabinet (machine 3: its top piece in row 4, its bottom in row 5, column 10).
struct Hall {
    HallScene form;
    HallState hall;
    TilePalette palette;
    std::vector<TilePlacement> tiles;

    Hall() {
        std::u32string line(180, U'=');
        const auto put = [&](int column, int row, char32_t c) { line[std::size_t(row * 15 + column)] = c; };
        put(6, 3, U'"'), put(6, 4, U'#');
        put(8, 3, U'('), put(8, 4, U')');
        put(10, 4, U','), put(10, 5, U'.');
        tiles = layOutHall(line, hall.grid);
        hall.games[1] = {"wide", "Wide"};
        hall.games[2] = {"tall", "Tall"};
        hall.games[3] = {"wide", "Wide"};
        form.placeTiles(tiles, palette);
    }
    // Game "wide" gets a picture of long × short pixels, "tall" one of short × long.
    void showWideAndTall(int longSide, int shortSide) {
        form.gamePictures.show(form, hall, tiles, "wide", scaleGamePicture(halves(longSide, shortSide)));
        form.gamePictures.show(form, hall, tiles, "tall", scaleGamePicture(halves(shortSide, longSide)));
    }
    const ui::Picture& tileAt(int column, int row) const {
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (tiles[i].column == column && tiles[i].row == row) return *form.tiles[i + 1].picture();
        throw std::out_of_range("no tile there");
    }
    const ui::Picture& paletteTile(int column, int row) {
        for (const TilePlacement& t : tiles)
            if (t.column == column && t.row == row) return *palette.tile(t.entry);
        throw std::out_of_range("no tile there");
    }
};

TEST(GamePictures, ShowInTheScreensLetterboxedWithTheirProportions) {
    Hall h;
    h.showWideAndTall(40, 30);

    struct Pixel {
        const char* what;
        int column, row, x, y;
        ui::Rgb colour;
    };
    // An upright's screen is 36 × 29 pixels from column 14 and row 38 of its top tile, down
    // into the first three rows of its base; a table's is 20 × 32 from column 22 and row 45 of
    // the cell above its base.
    const Pixel pixels[] = {
        {"wide: a black row above", 6, 3, 30, 38, kBlack},
        {"wide: red on the left", 6, 3, 14, 39, kRed},
        {"wide: red to the middle", 6, 3, 31, 50, kRed},
        {"wide: blue from the middle", 6, 3, 32, 50, kBlue},
        {"wide: blue on the right", 6, 3, 49, 63, kBlue},
        {"wide: into the base's tile", 6, 4, 20, 1, kRed},
        {"wide: a black row below", 6, 4, 20, 2, kBlack},
        {"tall: black bars left", 8, 3, 20, 50, kBlack},
        {"tall: red from column 21", 8, 3, 21, 50, kRed},
        {"tall: blue to column 42", 8, 3, 42, 50, kBlue},
        {"tall: black bars right", 8, 3, 43, 50, kBlack},
        {"tall: top to bottom", 8, 4, 30, 2, kRed},
        {"table: black above", 10, 4, 30, 52, kBlack},
        {"table: red", 10, 4, 22, 53, kRed},
        {"table: blue", 10, 4, 41, 60, kBlue},
        {"table: on into its base", 10, 5, 41, 3, kBlue},
        {"table: black below", 10, 5, 41, 4, kBlack},
    };
    for (const Pixel& p : pixels) EXPECT_EQ(h.tileAt(p.column, p.row).rgb(p.x, p.y), p.colour) << p.what;

    // Beside the screens the painted machine is untouched.
    for (auto [column, row] : {std::pair{6, 3}, std::pair{6, 4}, std::pair{10, 4}, std::pair{10, 5}}) {
        const ui::Picture& shown = h.tileAt(column, row);
        const ui::Picture& painted = h.paletteTile(column, row);
        EXPECT_EQ(shown.at(5, 30), painted.at(5, 30));
        EXPECT_EQ(shown.at(60, 10), painted.at(60, 10));
        EXPECT_EQ(shown.at(12, 50), painted.at(12, 50));
    }

    // Leaving the hall gives every tile back.
    h.form.removeTiles();
    EXPECT_EQ(h.form.gamePictures.panelPicture("wide"), nullptr);
}

TEST(GamePictures, ThePanelShowsItsGamesPictureCentredInItsMiddle) {
    Hall h;
    h.showWideAndTall(400, 300);
    struct Opening {
        const char* what;
        GameEntry game;
        bool shown;
        int width, height;
        float left;
    };
    const Opening openings[] = {
        {"wide", {"wide", "Wide"}, true, 107, 80, 120 + 125 * 15},
        {"tall", {"tall", "Tall"}, true, 60, 80, 120 + 148 * 15},
        {"a game without a picture", {"other", "Other"}, false, 0, 0, 0},
        {"Machine trouble", {"wide", kNoGameTitle}, false, 0, 0, 0},
    };
    for (const Opening& o : openings) {
        info_panel::openForGame(h.form, h.hall, o.game);
        EXPECT_EQ(h.form.gameImage.visible(), o.shown) << o.what;
        if (o.shown) {
            const ui::Picture* p = h.form.gameImage.picture();
            ASSERT_NE(p, nullptr) << o.what;
            EXPECT_EQ(p->width(), o.width) << o.what;
            EXPECT_EQ(p->height(), o.height) << o.what;
            EXPECT_EQ(h.form.gameImage.left(), o.left) << o.what;
            EXPECT_EQ(h.form.gameImage.top(), panel_picture::kTop) << o.what;
            EXPECT_EQ(p->rgb(2, 40), kRed) << o.what;
            EXPECT_EQ(p->rgb(o.width - 3, 40), kBlue) << o.what;
        }
        info_panel::close(h.form);
    }
    info_panel::openForGame(h.form, h.hall, h.hall.games[1]);
    info_panel::openForTitleCard(h.form, h.hall);
    EXPECT_FALSE(h.form.gameImage.visible()) << "the title card shows no game";
}

}  // namespace
