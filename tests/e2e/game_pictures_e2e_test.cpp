// A hall folder's snap/ pictures in the real window: the cabinet's screen and the open panel
// show the game's picture; a picture that cannot be read is named once and the cabinet keeps
// its painted screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "art/upright_cabinet.h"
#include "e2e/harness.h"
#include "platform/png_file.h"

using namespace e2e;

namespace {

constexpr ui::Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0};

// Machine 1, gridlee, an upright cabinet left of the start cell: its base in column 6, row 4.
HallFiles hallWithOneCabinet(std::function<void(const kit::ScratchDir&)> snap) {
    HallFiles files = filesFor(hallMap({"===============", "===============", "===============",
                                        "======\"========", "======#========"}));
    files.prepare = [snap](const kit::ScratchDir& dir) {
        std::filesystem::create_directory(dir.file("snap"));
        snap(dir);
    };
    return files;
}

// The screen's pixel (x, y) of the cabinet, its glass from (14, 38) of the cabinet's picture,
// which stands from (336, 192) in the window.
ui::Rgb screenPixel(const Screenshot& shot, int x, int y) { return shot.at(336 + x, 192 + y); }

TEST(GamePicturesInTheWindow, TheCabinetAndThePanelShowTheGamesPicture) {
    Hall hall(hallWithOneCabinet([](const kit::ScratchDir& dir) {
        ASSERT_EQ(platform::png_file::write(dir.file("snap/gridlee.png"), 40, 30,
                                            [](int x, int) { return x < 20 ? kRed : kBlue; }),
                  "");
    }));
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    const json pictures = hall.waitFor([](const json& j) { return j["ev"] == "pictures"; });
    EXPECT_EQ(pictures["shown"], 1);
    EXPECT_EQ(pictures["passed_over"], 0);

    // 40 × 30 in the 36 × 29 glass: 36 × 27, a black row above and below.
    Screenshot shot;
    EXPECT_TRUE(kit::waitUntil([&] {
        shot = hall.screenshot();
        return screenPixel(shot, 19, 48) == kRed;
    })) << "the cabinet's screen never showed the picture";
    EXPECT_EQ(screenPixel(shot, 14, 39), kRed);
    EXPECT_EQ(screenPixel(shot, 49, 39), kBlue);
    EXPECT_EQ(screenPixel(shot, 49, 65), kBlue);
    EXPECT_EQ(screenPixel(shot, 30, 38), kBlack);
    EXPECT_EQ(screenPixel(shot, 30, 66), kBlack);
    if (::testing::Test::HasFailure()) shot.save(hall.dir() + "/cabinet.ppm");

    // The open panel (from (236, 224)) shows it 107 × 80 from (133, 86) of the panel.
    openThePanelOfMachineOne(hall);
    EXPECT_TRUE(kit::waitUntil([&] {
        shot = hall.screenshot();
        return shot.at(236 + 133 + 2, 224 + 86 + 40) == kRed;
    })) << "the panel never showed the picture";
    EXPECT_EQ(shot.at(236 + 133 + 104, 224 + 86 + 2), kBlue);
    EXPECT_EQ(shot.at(236 + 133 + 104, 224 + 86 + 77), kBlue);
    EXPECT_NE(shot.at(236 + 133 - 3, 224 + 86 + 40), kRed) << "the picture keeps its proportions";
    EXPECT_NE(shot.at(236 + 133 + 110, 224 + 86 + 40), kBlue) << "the picture keeps its proportions";
    if (::testing::Test::HasFailure()) shot.save(hall.dir() + "/panel.ppm");
}

TEST(GamePicturesInTheWindow, APictureThatCannotBeReadIsNamedOnceAndTheCabinetKeepsItsScreen) {
    Hall hall(hallWithOneCabinet(
        [](const kit::ScratchDir& dir) { ASSERT_EQ(::mkfifo(dir.file("snap/gridlee.png").c_str(), 0600), 0); }));
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    const json pictures = hall.waitFor([](const json& j) { return j["ev"] == "pictures"; });
    EXPECT_EQ(pictures["shown"], 0);
    EXPECT_EQ(pictures["passed_over"], 1);
    // The hall goes on: the figure turns to the cabinet.
    holdUntil(hall, "Left", [](const json& j) { return j["lblchr"] == "10"; });
    const ui::Picture painted = art::uprightCabinet(art::blueCabinet());
    const Screenshot shot = hall.screenshot();
    for (auto [x, y] : {std::pair{19, 48}, std::pair{30, 60}})
        EXPECT_EQ(screenPixel(shot, x, y), painted.rgb(x, y)) << x << "," << y;
    const std::string errors = hall.stderrText();
    const std::size_t first = errors.find("snap/gridlee.png");
    EXPECT_NE(first, std::string::npos) << errors;
    EXPECT_EQ(errors.find("snap/gridlee.png", first + 1), std::string::npos) << "named once: " << errors;
}

}  // namespace
