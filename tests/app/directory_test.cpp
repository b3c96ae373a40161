// The directory in the program without its window: button 3 opens it, button 2 closes it with
// nothing moved, going to a game behind a door enters that hall with the figure facing the
// game's cabinet and the panel open on its title, button 1 starts it there, and the trace
// replays; the building read in the background tells what it left out once.
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <filesystem>
#include <sstream>
#include <thread>

#include "app/replay.h"
#include "hall/building_games.h"
#include "hall_app_rig.h"
#include "support/files.h"
#include "ui/panel_colours.h"
#include "walk/walk_rules.h"

namespace {

using app_test::Rig;

constexpr Poll kNothing{0, 0, 0}, kDown{0, 1, 0}, kButton1{0, 0, 1}, kButton2{0, 0, 2}, kButton3{0, 0, 4};

// A map of empty cells with an upright cabinet's base (machine 1) at column 2, row 5.
std::string mapWithCabinet() {
    std::string line(180, '=');
    line[5 * 15 + 2] = '#';
    return line + "\r\n";
}

class Directory : public ::testing::Test {
protected:
    void SetUp() override {
        std::setlocale(LC_ALL, "C.UTF-8");
        for (const char* hall : {"hub", "a"}) {
            std::filesystem::create_directories(dir.file(hall));
            dir.write(std::string(hall) + "/KELDORA.MAP", mapWithCabinet());
        }
        dir.write("hub/KELDORA.dat", "[GAME]\r\nhubgame,Hub Game\r\n[END]\r\n");
        dir.write("hub/KELDORA.DOR", "7 3 ../a A–C\n0 6 ../gone Gone\n");
        dir.write("a/KELDORA.dat", "[GAME]\r\nfirst,First Game\r\n[END]\r\n");
        dir.write("a/KELDORA.DOR", "0 5 ../hub Hub\n");
    }

    void start(Rig& rig) {
        rig.app.reportError = [this](const std::string& e) { errors.push_back(e); };
        ASSERT_EQ(rig.app.startUp(HallFolder{dir.file("hub")}), "");
    }
    // The building's games given, button 3 pressed and let go.
    void openOverTheBuilding(Rig& rig) {
        rig.app.setBuildingGames(readBuildingGames(HallFolder{dir.file("hub")}).games);
        rig.walk(kButton3, 1);
        EXPECT_TRUE(rig.app.directoryOpen());
        rig.walk(kNothing, 1);
    }

    kit::ScratchDir dir{"keldora-directory"};
    std::vector<std::string> errors;
};

TEST_F(Directory, GoingToAGameBehindADoorOpensItsPanelThereAndTheReplayFollows) {
    std::ostringstream sink;
    Rig rig(sink);
    start(rig);
    openOverTheBuilding(rig);
    EXPECT_TRUE(rig.app.typed("fir"));
    rig.walk(kButton1, 1);

    EXPECT_FALSE(rig.app.directoryOpen());
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_TRUE(rig.app.folder().isSameFolderAs(HallFolder{dir.file("a")}));
    const std::optional<walk::CellPlace> faced =
        walk::facedCell(rig.app.hall.figureColumn, rig.app.hall.figureRow, rig.app.form.facing);
    EXPECT_EQ(faced, (walk::CellPlace{2, 5}));
    EXPECT_EQ(rig.app.form.lblchr.text(), "10");
    EXPECT_EQ(rig.app.hall.panelState, PanelState::Widen);
    EXPECT_EQ(rig.app.form.lblgamename.text(), "First Game");

    rig.polls.now = kNothing;
    for (int i = 0; i < 100 && rig.app.hall.panelState != PanelState::Offer; ++i) rig.app.panelTimerDue();
    rig.polls.now = kButton1;
    for (int i = 0; i < 3 && rig.launcher.requests.empty(); ++i) rig.app.panelTimerDue();
    ASSERT_EQ(rig.launcher.requests.size(), 1u);
    EXPECT_EQ(rig.launcher.requests[0].params, "first");
    EXPECT_EQ(rig.launcher.requests[0].directory, std::filesystem::canonical(dir.file("a")).string());

    std::istringstream recorded(sink.str());
    const replay::Outcome replayed = replay::run(recorded);
    EXPECT_TRUE(replayed.matches) << replayed.message;
}

// Return goes there as button 1 does; the replay follows the key where the record says so.
TEST_F(Directory, ReturnGoesThereAndTheReplayFollowsTheKey) {
    std::ostringstream sink;
    Rig rig(sink);
    start(rig);
    openOverTheBuilding(rig);
    rig.app.typed("first");
    EXPECT_TRUE(rig.app.typed("\r"));
    EXPECT_EQ(rig.app.form.lblgamename.text(), "First Game");
    rig.polls.now = kNothing;
    for (int i = 0; i < 100 && rig.app.hall.panelState != PanelState::Offer; ++i) rig.app.panelTimerDue();
    EXPECT_EQ(rig.app.hall.panelState, PanelState::Offer);
    std::istringstream recorded(sink.str());
    const replay::Outcome replayed = replay::run(recorded);
    EXPECT_TRUE(replayed.matches) << replayed.message;
}

TEST_F(Directory, ButtonTwoClosesItAndNothingMoves) {
    Rig rig;
    start(rig);
    EXPECT_FALSE(rig.app.typed("x"));  // closed, it takes no text
    const ui::Rgb before = rig.drawn().rgb(45, 300);
    openOverTheBuilding(rig);
    // Drawn over the hall: the frame's navy where the hall showed.
    EXPECT_NE(before, ui::kPanelNavy);
    EXPECT_EQ(rig.drawn().rgb(45, 300), ui::kPanelNavy);
    rig.walk(kDown, 3);  // a line down, not a step
    rig.walk(kButton2, 1);
    EXPECT_FALSE(rig.app.directoryOpen());
    EXPECT_EQ(rig.app.hall.figureRow, HallState::kStartRow);
    EXPECT_EQ(rig.app.hall.panelState, PanelState::Idle);
    EXPECT_TRUE(rig.app.folder().isSameFolderAs(HallFolder{dir.file("hub")}));
    rig.walk(kNothing, 1);
    rig.walk(kDown, 1);  // and the figure walks again
    EXPECT_EQ(rig.app.hall.figureRow, HallState::kStartRow + 1);
}

// Until the building is read the directory lists the hall shown; what it leaves out is told
// once, however many ticks pass.
TEST_F(Directory, TheBuildingReadInTheBackgroundTellsWhatItLeftOutOnce) {
    Rig rig;
    start(rig);
    std::vector<std::string> problems;
    rig.app.reportDirectoryProblem = [&problems](const std::string& p) { problems.push_back(p); };
    rig.app.readBuildingInBackground();
    rig.app.presented();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (problems.empty() && std::chrono::steady_clock::now() < giveUp) {
        rig.walk(kNothing, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    rig.walk(kNothing, 50);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("KELDORA.DOR:2: the door leads to ../gone, which cannot be entered"), std::string::npos)
        << problems[0];
}

}  // namespace
