// Going through doors in the program without its window: the hall behind the door takes this
// one's place, the figure comes out of the door that leads back, a game starts in its own
// hall's folder, the trace records the switch and its replay follows; a door that leads
// nowhere says why and leaves the figure where it was.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/replay.h"
#include "hall_app_rig.h"
#include "support/files.h"

namespace {

using app_test::Rig;

std::string canonical(const std::string& path) { return std::filesystem::canonical(path).string(); }

constexpr Poll kUp{0, -1, 0}, kLeft{-1, 0, 0}, kNothing{0, 0, 0}, kButton1{0, 0, 1}, kButton2{0, 0, 2};

// A map of empty cells with an upright cabinet's base (machine 1) at column 2, row 5.
std::string mapWithCabinetBeside() {
    std::string line(180, '=');
    line[5 * 15 + 2] = '#';
    return line + "\r\n";
}

const char* const kGames = "[GAME]\r\nfirst,First Game\r\n[END]\r\n";

// hub: a door above the start cell to a; a: a door in the left wall back to the hub.
class DoorSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        std::setlocale(LC_ALL, "C.UTF-8");
        std::filesystem::create_directories(dir.file("hub"));
        std::filesystem::create_directories(dir.file("a"));
        dir.write("hub/KELDORA.MAP", "");
        dir.write("hub/KELDORA.dat", "[GAME]\r\nhubgame,Hub Game\r\n[END]\r\n");
        dir.write("hub/KELDORA.DOR", "# to the first hall\n7 3 ../a A–C\n");
        dir.write("a/KELDORA.MAP", mapWithCabinetBeside());
        dir.write("a/KELDORA.dat", kGames);
        dir.write("a/KELDORA.DOR", "0 5 ../hub Hub\n");
    }

    void start(Rig& rig) {
        rig.app.reportError = [this](const std::string& e) { errors.push_back(e); };
        ASSERT_EQ(rig.app.startUp(HallFolder{dir.file("hub")}), "");
        ASSERT_EQ(rig.app.doorWarning, "");
    }
    // From the start cell: turn up to the door and press button 1.
    static void goUpThroughTheDoor(Rig& rig) {
        rig.walk(kUp, 1);
        rig.walk(kButton1, 1);
    }

    static void expectFigure(const Rig& rig, int column, int row, Facing facing) {
        EXPECT_EQ(rig.app.hall.figureColumn, column);
        EXPECT_EQ(rig.app.hall.figureRow, row);
        EXPECT_EQ(rig.app.form.facing, facing);
        EXPECT_EQ(rig.app.form.stepsLeft, 0);
        EXPECT_EQ(rig.app.form.imgmy.left(), float(column * 960 - 720));
        EXPECT_EQ(rig.app.form.imgmy.top(), float(row * 960 - 1140));
    }

    kit::ScratchDir dir{"keldora-doors"};
    std::vector<std::string> errors;
};

TEST_F(DoorSwitch, TheFigureGoesThroughAndComesOutOfTheDoorThatLeadsBack) {
    Rig rig;
    start(rig);
    EXPECT_EQ(rig.app.hall.grid[7][3], cell::kDoor);
    const std::size_t hubTiles = rig.app.form.tiles.size();
    EXPECT_EQ(hubTiles, 2u);  // the template and the door: the hub's map places nothing
    EXPECT_EQ(rig.app.form.tiles.back().picture()->name(), "door/A-C");

    goUpThroughTheDoor(rig);
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_TRUE(rig.app.folder().isSameFolderAs(HallFolder{dir.file("a")}));
    expectFigure(rig, 1, 5, Facing::Right);  // beside the door in the left wall, facing away
    EXPECT_EQ(rig.app.hall.games[1].title, "First Game");
    EXPECT_EQ(rig.app.doors(), (std::vector<Door>{{0, 5, "../hub", "Hub"}}));
    EXPECT_EQ(rig.app.hall.grid[0][5], cell::kDoor);
    EXPECT_EQ(rig.app.hall.grid[7][3], cell::kWall);  // the hub's door is gone with the hub
    EXPECT_EQ(rig.app.form.lblchr.text(), "10");      // facing the cabinet's base
    EXPECT_FALSE(rig.app.form.picinfo.visible());
    // One tile for every map cell with a picture ('=' has none), one for the door.
    EXPECT_EQ(rig.app.form.tiles.size(), 3u);

    // The game starts in its own hall's folder.
    rig.walk(kNothing, 1);
    rig.walk(kButton1, 1);
    ASSERT_EQ(rig.app.hall.panelState, PanelState::Widen);
    for (int i = 0; i < 100 && rig.app.hall.panelState != PanelState::Offer; ++i) rig.app.panelTimerDue();
    rig.polls.now = kButton1;
    for (int i = 0; i < 3 && rig.launcher.requests.empty(); ++i) rig.app.panelTimerDue();
    ASSERT_EQ(rig.launcher.requests.size(), 1u);
    EXPECT_EQ(rig.launcher.requests[0].params, "first");
    EXPECT_EQ(rig.launcher.requests[0].directory, canonical(dir.file("a")));
    rig.polls.now = kButton2;
    for (int i = 0; i < 100 && rig.app.form.walkTimer.interval() == 0; ++i) rig.app.panelTimerDue();

    // And back: out of the hub's door, on the start cell below it, facing down.
    rig.walk(kLeft, 1);
    rig.walk(kButton1, 1);
    EXPECT_TRUE(rig.app.folder().isSameFolderAs(HallFolder{dir.file("hub")}));
    expectFigure(rig, 7, 4, Facing::Down);
    EXPECT_EQ(rig.app.hall.games[1].title, "Hub Game");
    EXPECT_EQ(rig.app.form.tiles.size(), hubTiles);
    EXPECT_EQ(rig.app.hall.panelState, PanelState::Idle);
}

// The hall the figure is in is moved meanwhile (its folder renamed): its games start where it
// is now, and its door still leads back.
TEST_F(DoorSwitch, AHallMovedWhileTheFigureIsInItStillLeadsBack) {
    Rig rig;
    start(rig);
    goUpThroughTheDoor(rig);
    ASSERT_TRUE(rig.app.folder().isSameFolderAs(HallFolder{dir.file("a")}));
    std::filesystem::rename(dir.file("a"), dir.file("a moved"));

    rig.walk(kNothing, 1);
    rig.walk(kButton1, 1);
    for (int i = 0; i < 100 && rig.app.hall.panelState != PanelState::Offer; ++i) rig.app.panelTimerDue();
    rig.polls.now = kButton1;
    for (int i = 0; i < 3 && rig.launcher.requests.empty(); ++i) rig.app.panelTimerDue();
    ASSERT_EQ(rig.launcher.requests.size(), 1u);
    EXPECT_EQ(rig.launcher.requests[0].directory, canonical(dir.file("a moved")));
    rig.polls.now = kButton2;
    for (int i = 0; i < 100 && rig.app.form.walkTimer.interval() == 0; ++i) rig.app.panelTimerDue();

    rig.walk(kLeft, 1);
    rig.walk(kButton1, 1);
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_TRUE(rig.app.folder().isSameFolderAs(HallFolder{dir.file("hub")}));
    EXPECT_EQ(rig.app.hall.games[1].title, "Hub Game");
}

TEST_F(DoorSwitch, APressHeldOnGoesThroughOnce) {
    Rig rig;
    start(rig);
    rig.walk(kUp, 1);
    rig.walk(kButton1, 1);
    rig.walk({-1, 0, 1}, 6);  // turned back to the door, the button still held
    EXPECT_TRUE(rig.app.folder().isSameFolderAs(HallFolder{dir.file("a")}));
}

TEST_F(DoorSwitch, WithoutADoorBackTheFigureComesOutOnTheStartCell) {
    std::filesystem::remove(dir.file("a/KELDORA.DOR"));
    Rig rig;
    start(rig);
    goUpThroughTheDoor(rig);
    EXPECT_TRUE(rig.app.folder().isSameFolderAs(HallFolder{dir.file("a")}));
    expectFigure(rig, 7, 4, Facing::None);
    EXPECT_EQ(rig.app.form.imgmy.picture(), &rig.app.form.figurePicture);
    EXPECT_TRUE(rig.app.doors().empty());
}

TEST_F(DoorSwitch, ADoorThatLeadsNowhereSaysWhyAndTheFigureStays) {
    dir.write("file", "not a hall");
    std::filesystem::create_directories(dir.file("no list"));
    const std::string where = dir.file("hub") + "/KELDORA.DOR:2: the door leads to ";
    const struct {
        std::string target;
        std::string error;
    } cases[] = {
        {"../missing", where + "../missing, which cannot be entered: No such file or directory"},
        {"../file", where + "../file, which cannot be entered: Not a directory"},
        {".", where + "., which is this hall itself"},
        {"../hub/", where + "../hub/, which is this hall itself"},
        {"\"../no list\"", where + "../no list: " + canonical(dir.file("no list")) +
                               "/KELDORA.dat: the game list cannot be opened: No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        dir.write("hub/KELDORA.DOR", "\n7 3 " + c.target + " X\n");
        errors.clear();
        Rig rig;
        start(rig);
        const auto grid = rig.app.hall.grid;
        goUpThroughTheDoor(rig);
        EXPECT_EQ(errors, std::vector<std::string>{c.error});
        EXPECT_EQ(rig.app.folder().path, dir.file("hub"));
        EXPECT_TRUE(rig.app.hall.grid == grid);
        expectFigure(rig, 7, 4, Facing::Up);
        // The hall goes on: the figure walks away.
        rig.walk({1, 0, 0}, 8);
        EXPECT_EQ(rig.app.hall.figureColumn, 8);
    }
}

TEST_F(DoorSwitch, ABadDoorsFileBehindTheDoorIsToldAndItsGoodDoorsKept) {
    dir.write("a/KELDORA.DOR", "0 5 ../hub Hub\n14 5 ../hub nowhere\n");
    Rig rig;
    start(rig);
    goUpThroughTheDoor(rig);
    EXPECT_TRUE(rig.app.folder().isSameFolderAs(HallFolder{dir.file("a")}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/KELDORA.DOR:2: a door on column 14, row 5"), std::string::npos) << errors[0];
    expectFigure(rig, 1, 5, Facing::Right);
}

TEST_F(DoorSwitch, TheTraceRecordsEachSwitchAndTheReplayFollows) {
    std::ostringstream trace;
    {
        Rig rig(trace);
        start(rig);
        goUpThroughTheDoor(rig);
        rig.walk(kLeft, 1);
        rig.walk(kNothing, 1);
        rig.walk(kButton1, 1);
        rig.walk({1, 0, 0}, 9);
    }
    std::vector<nlohmann::json> halls;
    std::istringstream lines(trace.str());
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json record = nlohmann::json::parse(line);
        if (record["ev"] == "start") {
            EXPECT_EQ(record["doors"], nlohmann::json::parse(R"([[7, 3, "../a", "A–C"]])"));
        }
        if (record["ev"] == "hall") halls.push_back(record);
    }
    ASSERT_EQ(halls.size(), 2u);
    EXPECT_EQ(halls[0]["folder"], canonical(dir.file("a")));
    EXPECT_EQ(halls[1]["folder"], canonical(dir.file("hub")));
    EXPECT_EQ(halls[0]["doors"], nlohmann::json::parse(R"([[0, 5, "../hub", "Hub"]])"));
    EXPECT_EQ(halls[0]["gamelist"][1], nlohmann::json::parse(R"(["first", "First Game"])"));
    EXPECT_EQ(halls[0]["hallmap"][5][0], cell::kDoor);
    EXPECT_EQ(halls[0]["tiles"], nlohmann::json::parse("[[2, 5, 3]]"));
    EXPECT_EQ((std::array{halls[0]["myx"], halls[0]["myy"], halls[0]["mydir"]}), (std::array<nlohmann::json, 3>{1, 5, 6}));
    EXPECT_EQ((std::array{halls[1]["myx"], halls[1]["myy"], halls[1]["mydir"]}), (std::array<nlohmann::json, 3>{7, 4, 2}));

    std::istringstream again(trace.str());
    const replay::Outcome replayed = replay::run(again);
    EXPECT_TRUE(replayed.matches) << replayed.message;

    // A switch the record does not hold is found at once.
    std::string cut;
    std::istringstream all(trace.str());
    int hallRecords = 0;
    for (std::string line; std::getline(all, line);) {
        if (line.find("\"ev\":\"hall\"") != std::string::npos && ++hallRecords == 2) continue;
        cut += line + "\n";
    }
    std::istringstream tampered(cut);
    const replay::Outcome differs = replay::run(tampered);
    EXPECT_FALSE(differs.matches);
    EXPECT_TRUE(differs.where.starts_with("tick ") && !differs.field.empty()) << differs.message;
}

}  // namespace
