// What was played, as a person meets it: a game started from the panel and button 4 (V)
// pressed in it mark the game in the play history; the panel shows the mark and the line
// under the title; the next run reads them back; a FIFO at the history's name never holds up
// the start. Each run replays from its trace when it ends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "e2e/harness.h"
#include "support/files.h"

using namespace e2e;

namespace {

// Where the panel's line under the title is on the window, in pixels: the panel at Left 3540,
// Top 3360 twips, the line at 120, 1050 in it, 5355 × 255.
constexpr int kLineX = 236 + 8, kLineY = 224 + 70, kLineWidth = 357, kLineHeight = 17;

// The brightest grey-to-yellow ink in the line: 255 where yellow text is, 0 on the navy field.
int lineInk(const Screenshot& s) {
    int most = 0;
    for (int y = kLineY; y < kLineY + kLineHeight; ++y)
        for (int x = kLineX; x < kLineX + kLineWidth; ++x) {
            const ui::Rgb c = s.at(x, y);
            if (c.r == c.g) most = std::max(most, int(c.r));
        }
    return most;
}

bool lineShows(Hall& hall, bool written) {
    return waitUntil([&] { return (lineInk(hall.screenshot()) > 200) == written; });
}

HallFiles hallWithGridlee() {
    return filesFor(hallMap({"===============", "===============", "===============", "===============",
                             "======#========"}));
}

// Presses V once and returns the favourite record it wrote.
json pressV(Hall& hall) {
    HeldKey v(hall, "v");
    return hall.waitFor([](const json& j) { return j["ev"] == "favourite"; });
}

}  // namespace

TEST(Played, TheFavouriteMarkFromAKeyPressIsShownKeptAndReadBackByTheNextRun) {
    const kit::ScratchDir state("keldora-state");
    const std::string file = state.file("keldora/played.txt");
    std::string firstHall;  // the hall folder of the first run, which the second run opens too
    {
        Hall hall(hallWithGridlee(), {"XDG_STATE_HOME=" + state.path()});
        openThePanelOfMachineOne(hall);
        EXPECT_TRUE(lineShows(hall, false)) << "a game never played shows no line";
        {
            HeldKey z(hall, "z");
            hall.waitFor([](const json& j) { return j["ev"] == "launch"; });
        }
        hall.waitForTick([](const json& j) { return j["infostate"] == 30; });
        EXPECT_TRUE(lineShows(hall, true)) << "played once";
        const json mark = pressV(hall);
        EXPECT_EQ(mark["rom"], "gridlee");
        EXPECT_EQ(mark["title"], "Gridlee");
        EXPECT_EQ(mark["on"], true);
        EXPECT_EQ(mark["folder"], std::filesystem::canonical(hall.dir()).string());
        const std::string kept = kit::slurp(file);
        EXPECT_NE(kept.find("\t1\t"), std::string::npos) << kept;
        EXPECT_NE(kept.find("\t*\t" + std::filesystem::canonical(hall.dir()).string() + "\tgridlee\tGridlee\n"),
                  std::string::npos)
            << kept;
        hall.closeWindow();
        EXPECT_EQ(hall.waitExit(), 0);
        hall.keepFolder();
        firstHall = hall.dir();
    }
    // The next run in the same hall knows the mark: V takes it away.
    HallFiles same = hallWithGridlee();
    same.arguments = {"-C", firstHall};
    Hall again(same, {"XDG_STATE_HOME=" + state.path()});
    openThePanelOfMachineOne(again);
    EXPECT_TRUE(lineShows(again, true)) << "the mark shows as the panel opens";
    EXPECT_EQ(pressV(again)["on"], false);
    EXPECT_NE(kit::slurp(file).find("\t-\t"), std::string::npos);
    EXPECT_EQ(again.stderrText(), "");
    again.closeWindow();
    EXPECT_EQ(again.waitExit(), 0);
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(firstHall);
}

TEST(Played, AFifoAtThePlayHistorysNameIsSetAsideWithOneLineAndTheHallOpens) {
    const kit::ScratchDir state("keldora-state");
    std::filesystem::create_directories(state.file("keldora"));
    ASSERT_EQ(::mkfifo(state.file("keldora/played.txt").c_str(), 0600), 0);
    Hall hall(hallWithGridlee(), {"XDG_STATE_HOME=" + state.path()});
    openThePanelOfMachineOne(hall);
    EXPECT_TRUE(hall.stderrShows("cannot be read (it is a FIFO); it is kept as"));
    EXPECT_EQ(pressV(hall)["on"], true);
    struct stat kept {};
    ASSERT_EQ(::stat(state.file("keldora/played.txt").c_str(), &kept), 0);
    EXPECT_TRUE(S_ISREG(kept.st_mode));
    const std::string said = hall.stderrText();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}
