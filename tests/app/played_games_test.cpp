// What the hall keeps of what was played, in the program without its window: a start from the
// panel counts with how long the game ran, button 4 in an open game panel marks the game a
// favourite and takes the mark away (once a press), the panel's line shows both, and the
// trace's favourite record replays, a changed one failing there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/replay.h"
#include "hall_app_rig.h"
#include "support/files.h"

namespace {

using app_test::Rig;
using nlohmann::json;

constexpr Poll kLeft{-1, 0, 0}, kNothing{0, 0, 0}, kButton1{0, 0, 1}, kButton2{0, 0, 2}, kButton4{0, 0, 8};
constexpr std::int64_t kNoon18Dec2026 = 1797595200;

class PlayedGames : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        // An upright cabinet's base (machine 1) left of the start cell.
        std::string map(180, '=');
        map[4 * 15 + 6] = '#';
        dir.write("KELDORA.MAP", map + "\r\n");
        dir.write("KELDORA.dat", "[GAME]\r\ngridlee,Gridlee\r\n[END]\r\n");
        rig.app.clock = [this] { return now += 30; };
        rig.app.keepPlayed = [this](const PlayHistory& h) {
            kept.push_back(h);
        };
        ASSERT_EQ(rig.app.startUp(HallFolder{dir.path()}), "");
    }

    // Turns to the cabinet, opens its panel and unfolds it.
    void openThePanel() {
        rig.walk(kLeft, 1);
        rig.walk(kButton1, 1);
        ASSERT_EQ(rig.app.hall.panelState, PanelState::Widen);
        rig.polls.now = kNothing;
        for (int i = 0; i < 100 && rig.app.hall.panelState != PanelState::Offer; ++i) rig.app.panelTimerDue();
        ASSERT_EQ(rig.app.hall.panelState, PanelState::Offer);
    }
    void panelTicks(Poll poll, int ticks) {
        rig.polls.now = poll;
        for (int i = 0; i < ticks; ++i) rig.app.panelTimerDue();
    }
    const PlayedGame* gridlee() { return rig.app.played.find(rig.app.playedFolder(), "gridlee"); }
    std::vector<json> records(const char* ev) {
        std::vector<json> out;
        std::istringstream lines(sink.str());
        for (std::string line; std::getline(lines, line);)
            if (json r = json::parse(line); r["ev"] == ev) out.push_back(r);
        return out;
    }

    kit::ScratchDir dir{"keldora-played"};
    std::ostringstream sink;
    Rig rig{sink};
    std::int64_t now = kNoon18Dec2026;
    std::vector<PlayHistory> kept;
};

TEST_F(PlayedGames, AStartCountsWithItsTimeAndButtonFourMarksTheGameOncePerPress) {
    openThePanel();
    EXPECT_EQ(rig.app.form.lblplayed.text(), "") << "a game never played shows no line";
    EXPECT_EQ(rig.app.playedFolder(), std::filesystem::canonical(dir.path()).string());

    panelTicks(kButton4, 5);  // held: one mark
    ASSERT_NE(gridlee(), nullptr);
    EXPECT_TRUE(gridlee()->favourite);
    EXPECT_EQ(rig.app.form.lblplayed.text(), "\u2605 Favourite");
    panelTicks(kNothing, 1);
    panelTicks(kButton4, 1);  // pressed again: the mark goes
    EXPECT_EQ(gridlee(), nullptr);
    panelTicks(kNothing, 1);
    panelTicks(kButton4, 1);
    EXPECT_TRUE(gridlee()->favourite);
    ASSERT_EQ(kept.size(), 3u) << "each mark is kept at once";

    panelTicks(kButton1, 3);
    ASSERT_EQ(rig.launcher.requests.size(), 1u);
    ASSERT_EQ(kept.size(), 5u) << "kept when the game starts and when it ends";
    EXPECT_EQ(kept[3].find(rig.app.playedFolder(), "gridlee")->timesStarted, 1);
    EXPECT_EQ(gridlee()->timesStarted, 1);
    EXPECT_EQ(gridlee()->lastStarted, kNoon18Dec2026 + 30);
    EXPECT_EQ(gridlee()->secondsPlayed, 30);
    EXPECT_EQ(gridlee()->title, "Gridlee");
    EXPECT_EQ(rig.app.form.lblplayed.text(), "\u2605 Favourite   Played 1 time, last on 18 Dec 2026");
    panelTicks(kNothing, 1);
    panelTicks(kButton4, 1);  // after the game too
    EXPECT_FALSE(gridlee()->favourite);
    EXPECT_EQ(rig.app.form.lblplayed.text(), "Played 1 time, last on 18 Dec 2026");

    const std::vector<json> marks = records("favourite");
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(marks[0]["rom"], "gridlee");
    EXPECT_EQ(marks[0]["title"], "Gridlee");
    EXPECT_EQ(marks[0]["folder"], rig.app.playedFolder());
    EXPECT_EQ(marks[0]["on"], true);
    EXPECT_EQ(marks[1]["on"], false);
}

TEST_F(PlayedGames, ButtonFourOutsideAnOpenGamePanelMarksNothing) {
    rig.walk(kLeft, 1);
    rig.walk(kButton4, 3);  // facing the cabinet, the panel closed
    rig.walk(kNothing, 1);
    rig.walk(kButton4, 1);
    EXPECT_FALSE(rig.app.form.panelOpen());
    EXPECT_EQ(gridlee(), nullptr);
    EXPECT_TRUE(kept.empty());
    EXPECT_TRUE(records("favourite").empty());
}

// The trace of a run that marked the game, already a favourite in the player's file (which
// the replay never reads): the replay follows the record, which gives the mark the game had;
// a record for another game, or none where the replay marks one, fails at its tick.
TEST_F(PlayedGames, TheFavouriteRecordReplaysAndAChangedOneFailsThere) {
    rig.app.played.setFavourite(rig.app.playedFolder(), "gridlee", "Gridlee", true);
    openThePanel();
    panelTicks(kButton4, 1);
    panelTicks(kNothing, 1);
    panelTicks(kButton4, 1);
    panelTicks(kButton2, 100);
    ASSERT_EQ(records("favourite").size(), 2u);
    EXPECT_EQ(records("favourite")[0]["on"], false);

    std::istringstream whole(sink.str());
    const replay::Outcome o = replay::run(whole);
    EXPECT_TRUE(o.matches) << o.message;

    struct Change {
        const char* what;
        std::function<void(json&)> change;
    };
    for (const Change& c : {
             Change{"another game", [](json& r) { r["rom"] = "other"; }},
             Change{"another title", [](json& r) { r["title"] = "Gridlee II"; }},
             Change{"none", [](json& r) { r = json(); }},
         }) {
        std::string changed;
        bool done = false;
        std::istringstream lines(sink.str());
        for (std::string line; std::getline(lines, line);) {
            json r = json::parse(line);
            if (r["ev"] == "favourite" && !done) {
                c.change(r);
                done = true;
                if (r.is_null()) continue;
            }
            changed += r.dump() + "\n";
        }
        std::istringstream text(changed);
        const replay::Outcome failed = replay::run(text);
        EXPECT_FALSE(failed.matches) << c.what;
        EXPECT_EQ(failed.field, "favourite") << c.what << ": " << failed.message;
    }
}

}  // namespace
