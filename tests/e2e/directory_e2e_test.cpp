// The directory as a player uses it with real key presses: C opens it over the hub, the words
// typed narrow the building's games to one in a hall behind a door, Return goes there with the
// panel open on its title, and Z starts the stand-in emulator in that hall. Escape closes it
// with the figure where it was. Every run replays from its trace when it ends.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/harness.h"

using namespace e2e;

namespace {

const char* const kRecordingEmulator = "#!/bin/sh\nprintf '%s\\n' \"$@\" > args.txt\npwd > cwd.txt\n";

// The hub, with the example's map, and two halls behind its doors (the first leads back: a
// loop); one door leads to a folder that is not there.
HallFiles building() {
    HallFiles files;
    files.map = kit::slurp(std::string(KELDORA_SOURCE_DIR) + "/example/KELDORA.MAP");
    files.gameList = "[GAME]\nrobby,Robby Roto\n[END]\n";
    files.prepare = [map = *files.map](const kit::ScratchDir& dir) {
        dir.write("KELDORA.DOR", "0 5 s-z S–Z\n0 6 a-c\n0 7 gone Gone\n");
        for (const char* hall : {"s-z", "a-c"}) {
            std::filesystem::create_directory(dir.file(hall));
            dir.write(std::string(hall) + "/KELDORA.MAP", map);
            dir.write(std::string(hall) + "/mame32p.exe", kRecordingEmulator, 0755);
            dir.write(std::string(hall) + "/KELDORA.DOR", "0 5 .. Hub\n");
        }
        dir.write("s-z/KELDORA.dat", "[GAME]\nsupertnk,Super Tank\ntankdr19,Tank Dragon 19\n[END]\n");
        dir.write("a-c/KELDORA.dat", "[GAME]\nalienar,Alien Arena\n[END]\n");
    };
    return files;
}

void tap(Hall& hall, const std::string& key) {
    hall.keyDown(key);
    hall.keyUp(key);
}

// Opens the directory with C, again until the building's four games are read.
json openWithAllGames(Hall& hall) {
    for (;;) {
        hall.keyDown("c");
        const json opened = hall.waitFor([](const json& j) { return j["ev"] == "directory" && j["what"] == "open"; });
        hall.keyUp("c");
        // Let go as the hall reads it (a tick that sees button 3 no more), so that the next
        // press is a new one however quickly it comes.
        hall.waitForTick([](const json& j) { return j["poll"].is_array() && j["poll"][2] == 0; });
        if (opened["games"] == 4 || ::testing::Test::HasFailure()) return opened;
        tap(hall, "Escape");
        hall.waitFor([](const json& j) { return j["ev"] == "directory" && j["what"] == "close"; });
    }
}

TEST(DirectoryByKeys, TypeGoThereAndStartTheGame) {
    Hall hall(building());
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    hall.waitFor([](const json& j) { return j["ev"] == "start"; });

    const json opened = openWithAllGames(hall);
    EXPECT_EQ(opened["lines"], json::parse(R"(["Alien Arena", "Robby Roto", "Super Tank", "Tank Dragon 19"])"));
    EXPECT_EQ(opened["chosen"], "Alien Arena");

    for (const char* key : {"t", "a", "n", "k", "space", "1", "9"}) tap(hall, key);
    const json narrowed = hall.waitFor(
        [](const json& j) { return j["ev"] == "directory" && j["what"] == "filter" && j["filter"] == "tank 19"; });
    EXPECT_EQ(narrowed["lines"], json::array({"Tank Dragon 19"}));
    tap(hall, "BackSpace");
    tap(hall, "BackSpace");
    const json wider = hall.waitFor(
        [](const json& j) { return j["ev"] == "directory" && j["what"] == "filter" && j["filter"] == "tank "; });
    EXPECT_EQ(wider["lines"], json::parse(R"(["Super Tank", "Tank Dragon 19"])"));
    hall.keyDown("Down");  // a line down, read on a walk tick as the stick is
    hall.waitFor([](const json& j) { return j["ev"] == "directory" && j["what"] == "line"; });
    hall.keyUp("Down");

    tap(hall, "Return");
    const json went = hall.waitFor([](const json& j) { return j["ev"] == "directory" && j["what"] == "go"; });
    EXPECT_EQ(went["game"]["title"], "Tank Dragon 19");
    EXPECT_EQ(went["game"]["hall"], "S–Z");
    EXPECT_EQ(went["entered"], true);
    const json entered = hall.waitFor([](const json& j) { return j["ev"] == "hall"; });
    EXPECT_EQ(entered["folder"], std::filesystem::canonical(hall.dir()).string() + "/s-z");
    const json offered = hall.waitForTick([](const json& j) { return j["infostate"] == 4; });
    EXPECT_EQ(offered["lblgamename"], "Tank Dragon 19");
    EXPECT_EQ(offered["lblchr"], "11");  // facing machine 2

    hall.keyDown("z");
    const json launch = hall.waitFor([](const json& j) { return j["ev"] == "launch"; });
    hall.keyUp("z");
    ASSERT_TRUE(launch.is_object());
    EXPECT_EQ(launch["params"], "tankdr19");
    EXPECT_EQ(hall.readFile("s-z/args.txt"), "tankdr19\n");
    EXPECT_NE(hall.stderrText().find("KELDORA.DOR:3: the door leads to gone, which cannot be entered"),
              std::string::npos)
        << hall.stderrText();
}

// On the keyboard the letters type, X among them; Escape closes it.
TEST(DirectoryByKeys, EscapeClosesItAndNothingMoves) {
    Hall hall(building());
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    const json before = hall.waitForTick([](const json&) { return true; });
    EXPECT_EQ(openWithAllGames(hall)["chosen"], "Alien Arena");
    hall.keyDown("Right");  // the next initial, not a step
    EXPECT_EQ(hall.waitFor([](const json& j) { return j["ev"] == "directory" && j["what"] == "line"; })["chosen"],
              "Robby Roto");
    hall.keyUp("Right");
    tap(hall, "x");
    EXPECT_EQ(hall.waitFor([](const json& j) { return j["ev"] == "directory" && j["what"] == "filter"; })["filter"], "x");
    tap(hall, "Escape");
    EXPECT_EQ(hall.waitFor([](const json& j) { return j["ev"] == "directory" && j["what"] == "close"; })["key"], true);
    const json after = hall.waitForTick([](const json& j) { return j["poll"].is_array() && j["poll"][2] == 0; });
    EXPECT_EQ((json{after["myx"], after["myy"], after["mydir"], after["infostate"]}),
              (json{before["myx"], before["myy"], before["mydir"], before["infostate"]}));
}

}  // namespace
