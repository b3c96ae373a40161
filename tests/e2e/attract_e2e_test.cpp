// Attract mode in the real program: started with --attract=1 and left alone, the figure walks
// to the machines by itself, opens their panels and folds them, and starts no game; one key
// press ends it, and that key does nothing else, be it one the hall reads or not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/harness.h"

using namespace e2e;

namespace {

bool isAttract(const json& j, bool on) { return j["ev"] == "attract" && j["on"] == on; }

// The index of the first record from `from` on that matches, or the records' size.
std::size_t indexOf(const std::vector<json>& records, std::size_t from, const std::function<bool(const json&)>& match) {
    for (std::size_t i = from; i < records.size(); ++i)
        if (match(records[i])) return i;
    return records.size();
}

TEST(Attract, ShowsTheMachinesUntilAKeyIsPressedWhichDoesNothingElse) {
    HallFiles files = filesFor(hallMap({"===============", "===============", "===============", "===============",
                                        "======#========",    // (6, 4) machine 1, beside the start cell
                                        "===============",    //
                                        "==========%===="}),  // (10, 6) machine 2, a walk away
                               "[GAME],gridlee,Gridlee,sbrkout,Super Breakout,[END]\r\n");
    files.arguments = {"--attract=1"};
    Hall hall(files);
    started(hall);

    hall.waitFor([](const json& j) { return isAttract(j, true); });
    // Both machines are shown, one after the other, and the walk to the far one is made.
    hall.waitForTick([](const json& j) { return j["infostate"] == 4; });
    hall.waitForTick([](const json& j) { return j["infostate"] == 53; });
    hall.waitForTick([](const json& j) { return j["infostate"] == 4; });
    hall.waitForTick([](const json& j) { return j["infostate"] == 53; });
    const std::vector<json> shown = hall.records();
    EXPECT_NE(indexOf(shown, 0, [](const json& j) { return j["ev"] == "tick" && j["myx"] != 7; }), shown.size());
    EXPECT_EQ(indexOf(shown, 0, [](const json& j) { return j["ev"] == "launch"; }), shown.size());

    // Right, held: attract mode ends at once; the hall sees no input while it is held.
    hall.keyDown("Right");
    hall.waitFor([](const json& j) { return isAttract(j, false); });
    const std::size_t ended = hall.records().size();
    // The move under way (if any) ends on its cell; then two polls, of the walk or of a panel
    // that waits as attract mode left it.
    auto pollAtRest = [](const json& j) { return j["mystep"] == 0 && j["poll"].is_array(); };
    hall.waitForTick(pollAtRest);
    const json rest = hall.waitForTick(pollAtRest);
    hall.keyUp("Right");
    const std::vector<json> after = ticksSince(hall, ended);
    ASSERT_FALSE(after.empty());
    for (const json& tick : after) {
        EXPECT_TRUE(tick["poll"].is_null() || tick["poll"] == json::array({0, 0, 0})) << tick.dump();
        if (tick["mystep"] == 0) {
            EXPECT_TRUE(tick["myx"] == rest["myx"] && tick["myy"] == rest["myy"]) << tick.dump();
        }
    }

    // Back in attract mode a second later, F11 (a key the polls do not read) ends it too, and
    // does not switch to full screen.
    hall.waitFor([](const json& j) { return isAttract(j, true); });
    const WindowGeometry window = hall.geometry();
    pressKey(hall.window(), "F11");
    hall.waitFor([](const json& j) { return isAttract(j, false); });
    for (int i = 0; i < 10; ++i) hall.waitForTick([](const json&) { return true; });
    EXPECT_EQ(hall.geometry().width, window.width);
    EXPECT_EQ(hall.geometry().height, window.height);

    const std::vector<json> all = hall.records();
    EXPECT_EQ(indexOf(all, 0, [](const json& j) { return j["ev"] == "launch"; }), all.size());
}

// In a building, once the hub's one game was shown the figure walks to a door and goes through,
// and in the hall there shows its game: a tour of the building, and never a game started.
TEST(Attract, ToursTheBuildingThroughItsDoors) {
    HallFiles files = filesFor(hallMap({"===============", "===============", "===============", "===============",
                                        "======#========"}),
                               "[GAME],gridlee,Gridlee,[END]\r\n");
    files.arguments = {"--attract=1"};
    files.prepare = [map = *files.map](const kit::ScratchDir& dir) {
        dir.write("KELDORA.DOR", "10 3 next Next\n");
        std::filesystem::create_directory(dir.file("next"));
        dir.write("next/KELDORA.MAP", map);
        dir.write("next/KELDORA.dat", "[GAME],sbrkout,Super Breakout,[END]\r\n");
        dir.write("next/mame32p.exe", "#!/bin/sh\nexit 0\n", 0755);
        dir.write("next/KELDORA.DOR", "10 3 .. Hub\n");
    };
    Hall hall(files);
    started(hall);
    const json entered = hall.waitFor([](const json& j) { return j["ev"] == "hall"; }, 60s);
    EXPECT_NE(entered.value("folder", "").find("next"), std::string::npos) << entered.dump();
    // Its machine shown, and back to the hub.
    hall.waitForTick([](const json& j) { return j["infostate"] == 4; }, 30s);
    hall.waitFor([&](const json& j) { return j["ev"] == "hall" && j != entered; }, 60s);
    const std::vector<json> all = hall.records();
    EXPECT_EQ(indexOf(all, 0, [](const json& j) { return j["ev"] == "launch"; }), all.size());
    hall.keyDown("Right");
    hall.keyUp("Right");
}

}  // namespace
