// What the first start tells the player, read from keldora-hall new's own report as the
// stand-in emulator makes it: a hall with sets left out, and no hall at all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "hall_tool/first_start_result.h"
#include "hall_tool/hall_pictures.h"
#include "hall_tool/new_hall.h"
#include "platform/program_runner.h"
#include "platform/xml_machine_list.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// The script's path is joined from string literals when compiling, so KELDORA_SOURCE_DIR has to be
// a quoted literal, and the path does not depend on the folder the test runs in.
const std::string kStandIn = KELDORA_SOURCE_DIR "/tests/hall_tool/emulator/stand_in.sh";

// keldora-hall new's result for a ROM folder of `sets` (file names), as the first start gets it.
hall_tool::FirstHall madeFrom(const kit::ScratchDir& roms, const std::vector<std::string>& sets) {
    // Two bytes are no real archive: a case is told by its file name, and the tests expect
    // different verdicts for files of equal content.
    for (const std::string& set : sets) roms.write(set, "PK");
    const kit::ScratchDir parent("keldora-first-start-result");
    hall_tool::NewHallOptions options;
    options.folder = parent.file("hall");
    options.emulator = kStandIn;
    // file("") stands for the scratch folder itself. The tests build their expected lines with the
    // same expression, so both must spell the path alike.
    options.romPaths = {roms.file("")};
    options.timeLimit = std::chrono::seconds(60);
    platform::PosixProgramRunner runner;
    const hall_tool::NewHallResult made = hall_tool::makeHall(options, runner, platform::readMachineList);
    hall_tool::FirstHall first;
    // An empty error is what marks success here. The report is kept either way, because the tests
    // also read counts and reasons from a making that failed.
    first.made = made.error.empty();
    first.emulator = kStandIn;
    first.romPaths = options.romPaths;
    first.report = made.report;
    // The stand-in emulator's snapshot folder (snap/ where the test runs) has no pictures.
    hall_tool::NoProgress quiet;
    // Pictures are placed only in a hall that was made, and their report is appended to the first
    // one, so that firstStartResult finds the picture counts in the same text.
    if (first.made) first.report += hall_tool::placePictures(options.folder, {}, runner, quiet).report;
    if (!first.made) first.missing = "Your hall could not be made from these ROM folders: " + roms.file("") + ".";
    return first;
}

// Compares whole lines, so a wrong plural or a missing full stop fails where a search for a part
// would pass.
bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(FirstStartResult, AHallMadeTellsWhatWasFoundPlacedAndTheFirstLeftOut) {
    const kit::ScratchDir roms("keldora-first-start-roms");
    // The sums to keep when changing this list: 6 found, 5 of them known to the emulator, and of
    // those 1 placed and 4 left out.
    const hall_tool::FirstHall first = madeFrom(
        roms, {"robby.zip", "neogeo.zip", "mechgame.zip", "noscreen.zip", "badset.zip", "unknown.zip"});
    ASSERT_TRUE(first.made) << first.report;

    const hall_tool::ReportCounts counts = hall_tool::countsOfReport(first.report);
    EXPECT_EQ(counts.found, 6u) << first.report;
    EXPECT_EQ(counts.known, 5u);
    EXPECT_EQ(counts.placed, 1u);
    EXPECT_EQ(counts.leftOut, 4u);
    // Only the first three of the four left-out sets are kept by name, which is why the body below
    // ends its list with "and 1 more".
    ASSERT_EQ(counts.firstLeftOut.size(), 3u);
    EXPECT_TRUE(has(counts.firstLeftOut, "neogeo: a BIOS set")) << testing::PrintToString(counts.firstLeftOut);

    // The third argument is the error from saving the log. Empty, as here, the footer names the
    // log's path; otherwise it gives the error instead.
    const hall_tool::FirstStartResult result = hall_tool::firstStartResult(first, "/state/keldora/first-start.log", "", 8);
    EXPECT_EQ(result.heading, "YOUR HALL IS MADE");
    EXPECT_TRUE(has(result.body, "Found 6 sets in your ROM folder " + roms.file("") + "; the emulator knows 5 of them."))
        << testing::PrintToString(result.body);
    EXPECT_TRUE(has(result.body, "Placed in your hall: 1 game."));
    EXPECT_TRUE(has(result.body, "Left out: 4 sets, the first of them:"));
    EXPECT_TRUE(has(result.body, "  and 1 more"));
    EXPECT_TRUE(has(result.body, "Pictures of the games: 0 copied, 0 made, 1 missing, 0 already there."));
    // The hall lies in a scratch folder made inside madeFrom, whose path is not handed back, so
    // only the two ends of the command are compared.
    EXPECT_TRUE(std::any_of(result.body.begin(), result.body.end(), [](const std::string& line) {
        return line.starts_with("  keldora-hall pictures '") && line.ends_with("/hall' --make-snapshots");
    })) << testing::PrintToString(result.body);
    EXPECT_EQ(result.footer.at(0), "The whole report is in /state/keldora/first-start.log");
    EXPECT_THAT(result.footer.at(1), HasSubstr("Your hall opens next."));
    EXPECT_THAT(result.footer.at(1), HasSubstr("by itself in 8 seconds"));
}

TEST(FirstStartResult, NoSetPlacedSaysWhyWhatWasFoundAndWhatToDo) {
    const kit::ScratchDir roms("keldora-first-start-roms");
    // Neither set can be placed, so makeHall returns an error and madeFrom fills in the sentence
    // expected as the first line of the body.
    const hall_tool::FirstHall first = madeFrom(roms, {"badset.zip", "neogeo.zip"});
    ASSERT_FALSE(first.made) << first.report;

    const hall_tool::FirstStartResult result =
        hall_tool::firstStartResult(first, "/state/keldora/first-start.log", "cannot write /state: Read-only file system", 30);
    EXPECT_EQ(result.heading, "NO HALL OF YOUR GAMES YET");
    EXPECT_EQ(result.body.at(0), first.missing);
    EXPECT_TRUE(has(result.body, "Placed in your hall: 0 games.")) << testing::PrintToString(result.body);
    // Two names fit in the list, so the line says neither "the first of them" nor how many more
    // there are.
    EXPECT_TRUE(has(result.body, "Left out: 2 sets:"));
    EXPECT_TRUE(has(result.body, "  neogeo: a BIOS set"));
    EXPECT_TRUE(has(result.body, "  badset: not verified: romset badset is bad"));
    EXPECT_EQ(result.footer.at(0), "The report could not be saved: cannot write /state: Read-only file system");
    EXPECT_THAT(result.footer.at(1), HasSubstr("The example hall opens in its place"));

    // The hall's folder and the time are passed in as text, so the log can be compared without
    // reading a clock.
    const std::string log = hall_tool::firstStartLog(first, "/home/me/.local/share/keldora/hall", "2026-12-18T07:00:00Z");
    EXPECT_THAT(log, HasSubstr("keldora's first start, 2026-12-18T07:00:00Z\n"));
    EXPECT_THAT(log, HasSubstr("Hall folder: /home/me/.local/share/keldora/hall\n"));
    EXPECT_THAT(log, HasSubstr("ROM folders: " + roms.file("") + "\n"));
    // One string across the line end checks the order too: the sentence about the example hall
    // comes directly before the reason.
    EXPECT_THAT(log, HasSubstr("the example hall was copied in its place.\n" + first.missing + "\n"));
    EXPECT_THAT(log, HasSubstr("\nkeldora-hall new's report:\n" + first.report));
}

}  // namespace
