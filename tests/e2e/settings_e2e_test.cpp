// The owner's settings file as a cabinet meets it: an encoder's keys (Left Ctrl, Left Alt)
// open and close the panel where Z and X no longer do, and the panel names them, a bad line is told and the rest
// applies, and a settings file the command line names must be there.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/harness.h"

using namespace e2e;

namespace {

bool isPanelTick(const json& j, int state) { return j["timer"] == "tim2" && j["infostate"] == state; }

// Faces machine 1, left of the start cell; then Z held while a poll is taken does nothing,
// Left Ctrl unfolds the panel and Left Alt folds it again.
void encoderKeysWork(Hall& hall) {
    started(hall);
    holdUntil(hall, "Left", [](const json& j) { return j["lblchr"] == "10"; });
    hall.waitForTick([](const json& j) { return j["poll"].is_array() && j["poll"][0] == 0; });
    json after;
    {
        // Z goes down before Left, so the poll that sees Left sees Z held.
        HeldKey z(hall, "z");
        const json polled = holdUntil(hall, "Left", [](const json& j) { return j["poll"].is_array() && j["poll"][0] == -1; });
        EXPECT_EQ(polled["poll"][2], 0) << "Z is no button with the encoder's keys";
        after = hall.waitForTick([](const json& j) { return j["timer"] == "tim1"; });
    }
    EXPECT_EQ(after["infostate"], 0) << "the panel stays folded";

    holdUntil(hall, "Control_L", [](const json& j) { return j["infostate"] == 1; });
    const json open = hall.waitForTick([](const json& j) { return isPanelTick(j, 4); });
    EXPECT_EQ(open["cancel"], "Cancellation is button 2 or [Left Alt].") << "the panel names the keys that work";
    holdUntil(hall, "Alt_L", [](const json& j) { return j["infostate"] == 51; });
    hall.waitForTick([](const json& j) { return isPanelTick(j, 53) && j["panel"]["visible"] == false; });
}

HallFiles machineLeftOfTheStart() {
    return filesFor(hallMap({"===============", "===============", "===============", "===============",
                             "======#========"}));
}

}  // namespace

// The file in its usual place, $XDG_CONFIG_HOME/keldora/keldora.conf, with a bad line.
TEST(Settings, EncoderPresetFromTheUsualPlaceAndABadLineTold) {
    HallFiles files = machineLeftOfTheStart();
    files.prepare = [](const kit::ScratchDir& dir) {
        std::filesystem::create_directories(dir.file("config/keldora"));
        kit::writeFile(dir.file("config/keldora/keldora.conf"), "# the cabinet\nkeys = encoder\nbutton9 = Q\n");
    };
    Hall hall(files);
    encoderKeysWork(hall);
    const std::string conf = hall.dir() + "/config/keldora/keldora.conf";
    EXPECT_NE(hall.stderrText().find("keldora: " + conf + ":3: no setting is named 'button9'\n"), std::string::npos)
        << hall.stderrText();
}

// A file --config names, with the keys named one by one.
TEST(Settings, KeysNamedInTheFileThatConfigNames) {
    HallFiles files = machineLeftOfTheStart();
    files.prepare = [](const kit::ScratchDir& dir) {
        kit::writeFile(dir.file("cabinet.conf"), "button1 = left ctrl\r\nbutton2 = LEFT ALT\r\n");
    };
    files.arguments = {"--config", "@HALL@/cabinet.conf"};
    Hall hall(files);
    encoderKeysWork(hall);
    EXPECT_EQ(hall.stderrText(), "");
}

TEST(Settings, AMissingFileThatConfigNamesEndsTheProgram) {
    const kit::ScratchDir dir("keldora-settings");
    const std::string missing = dir.file("none.conf");
    const Outcome o = runCaptured({KELDORA_BINARY, "--config", missing}, {"DISPLAY", "KELDORA_TRACE"});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "keldora: cannot read the settings file " + missing + ": No such file or directory\n");
    EXPECT_EQ(o.out, "");
}
