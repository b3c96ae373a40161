// The record `new` leaves beside a hall: read back, it tells which ROM entries came, went or
// changed since, and which of the hall's files the player changed by hand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "hall_tool/hall_folder.h"
#include "hall_tool/hall_record.h"
#include "hall_tool/new_hall.h"
#include "platform/program_runner.h"
#include "platform/xml_machine_list.h"

namespace {

using hall_tool_test::ScratchDir;
namespace fs = std::filesystem;

struct HallRecord : testing::Test {
    ScratchDir roms, parent;
    platform::PosixProgramRunner runner;
    hall_tool::NewHallOptions options;
    std::string hall;
    hall_tool::HallRecord record;

    HallRecord() {
        for (const char* f : {"robby.zip", "gridlee.7z"}) roms.write(f, "PK");
        fs::create_directory(roms.file("dezaemon"));
        roms.write("dezaemon/dez.bin", "0123");
        hall = parent.file("hall");
        options.folder = hall;
        options.emulator = KELDORA_SOURCE_DIR "/tests/hall_tool/emulator/stand_in.sh";
        options.romPaths = {roms.path()};
        // The backslash and the line break are there on purpose: the record is read line by line,
        // so such an option comes back equal only if both are escaped in the file.
        options.emulatorOptions = {"-window", "a\\b\nc"};
        options.timeLimit = std::chrono::seconds(20);
    }
    void make() {
        const hall_tool::NewHallResult r = hall_tool::makeHall(options, runner, platform::readMachineList);
        ASSERT_EQ(r.error, "") << r.report;
        ASSERT_EQ(hall_tool::readHallRecord(hall, record), "");
    }
    // Looks afresh at the ROM paths the record names, not those in `options`, so a path lost in
    // writing or reading the record would show here too.
    std::vector<std::string> changes() const {
        return hall_tool::romChanges(record.romEntries, hall_tool::romEntriesIn(record.romPaths));
    }
};

TEST_F(HallRecord, NewRecordsHowTheHallWasMadeAndNothingHasChangedRightAfter) {
    make();
    EXPECT_EQ(record.emulator, options.emulator);
    EXPECT_EQ(record.romPaths, std::vector<std::string>{roms.path()});
    EXPECT_EQ(record.emulatorOptions, options.emulatorOptions);
    std::vector<std::string> paths;
    // Cuts the scratch folder and the slash after it, so that "<roms>/robby.zip" is compared as
    // "robby.zip".
    for (const hall_tool::RomEntry& e : record.romEntries) paths.push_back(e.path.substr(roms.path().size() + 1));
    // The order counts here: sorted by path, a folder with its closing slash just before the files
    // in it.
    EXPECT_THAT(paths, testing::ElementsAre("dezaemon/", "dezaemon/dez.bin", "gridlee.7z", "robby.zip"));
    std::vector<std::string> written;
    for (const hall_tool::WrittenFile& f : record.written) written.push_back(f.path);
    EXPECT_THAT(written, testing::UnorderedElementsAre("KELDORA.MAP", "KELDORA.dat", "mame32p.exe"));
    EXPECT_THAT(changes(), testing::IsEmpty());
    EXPECT_THAT(hall_tool::handEdits(hall, record), testing::IsEmpty());
}

TEST_F(HallRecord, TellsTheRomEntriesThatCameWentOrChanged) {
    make();
    const struct {
        const char* name;
        std::function<void()> change;
        std::string seen;
    } cases[] = {
        {"an archive added", [&] { roms.write("pong.zip", "PK"); }, "added " + roms.file("pong.zip")},
        {"an archive removed", [&] { fs::remove(roms.file("robby.zip")); }, "removed " + roms.file("robby.zip")},
        {"an archive rewritten", [&] { roms.write("gridlee.7z", "PK and more"); }, "changed " + roms.file("gridlee.7z")},
        {"a set's loose file added", [&] { roms.write("dezaemon/dez2.bin", "x"); }, "added " + roms.file("dezaemon/dez2.bin")},
    };
    // The changes pile up, since the record is not made anew between cases: at the second one
    // pong.zip still counts as added. Hence Contains and not the whole list. The rewritten archive
    // grows from 2 bytes to 11, so it differs by size even if both writes get the same
    // modification time.
    for (const auto& c : cases) {
        c.change();
        EXPECT_THAT(changes(), testing::Contains(c.seen)) << c.name;
    }
}

TEST_F(HallRecord, TellsTheHallFilesChangedByHand) {
    make();
    kit::writeFile(hall + "/KELDORA.dat", "[GAME]\r\nrobby,Mine\r\n[END]\r\n");
    fs::remove(hall + "/KELDORA.MAP");
    EXPECT_THAT(hall_tool::handEdits(hall, record),
                testing::UnorderedElementsAre("KELDORA.dat: changed since it was written", "KELDORA.MAP: missing"));
}

TEST_F(HallRecord, ABrokenRecordIsNamedWithItsLine) {
    make();
    const std::string file = hall + "/KELDORA.MADE";
    const std::string good = hall_tool::hallRecordText(record);
    const std::string heading = good.substr(0, good.find('\n') + 1);
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", file + ": cut short (no end line)"},
        {"something else\n", file + ":1: not a hall record of keldora-hall's"},
        {heading + "emulator /bin/x\nrom 12 abc /r/a.zip\nend\n", file + ":3: a rom line needs a size, a modification time and a path"},
        {heading + "emulator /bin/x\nfile 1 00ff\nend\n", file + ":3: a file line needs a size, a hash and a path"},
        {heading + "emulator a\\x\nend\n", file + ":2: a stray backslash"},
        {heading + "colour blue\nend\n", file + ":2: not a line of a hall record: colour blue"},
        {heading + "emulator /bin/x\nend\nend\n", file + ":4: a line after the end"},
        {heading + "end\n", file + ": names no emulator"},
    };
    for (const auto& c : cases) {
        kit::writeFile(file, c.text);
        // A fresh record for each case, so nothing read from an earlier text can carry over.
        hall_tool::HallRecord read;
        EXPECT_EQ(hall_tool::readHallRecord(hall, read), c.error) << c.text;
    }
    fs::remove(file);
    hall_tool::HallRecord read;
    EXPECT_THAT(hall_tool::readHallRecord(hall, read), testing::HasSubstr("no such file"));
}

}  // namespace
