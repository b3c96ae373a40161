// The doors file: the doors its lines give, the first bad line named with its file and number,
// and the text the hall maker writes reading back as the same doors.
#include "hall/door_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hall_support.h"

namespace {

using hall_test::ChunkedSource;
using hall_test::FailingSource;
using hall_test::ScratchDir;

DoorList readText(const std::string& text, std::size_t chunk = 4096) {
    ChunkedSource source(text, chunk);
    return readDoorList(source, "KELDORA.DOR");
}

TEST(DoorList, ReadsTheDoorsOfGoodLines) {
    const struct {
        std::string text;
        std::vector<Door> doors;
    } cases[] = {
        {"", {}},
        {"\n\n   \n# a note\n  # an indented note\n", {}},
        {"3 4 ../next Next\n", {{3, 4, "../next", "Next"}}},
        {"0 1 a\n13 9 b\n1 0 c\n12 10 d\n", {{0, 1, "a", ""}, {13, 9, "b", ""}, {1, 0, "c", ""}, {12, 10, "d", ""}}},
        {"\t12  9\t../halls/1980  1980–1983  \r\n", {{12, 9, "../halls/1980", "1980–1983"}}},
        {"007 01 x", {{7, 1, "x", ""}}},  // no line feed at the end
        {"5 5 \"the hub\" Hub\n", {{5, 5, "the hub", "Hub"}}},
        {"5 5 \"say \\\"hi\\\" \\\\ there\" Q\n", {{5, 5, "say \"hi\" \\ there", "Q"}}},
        {"5 5 a\"b\\c label with # inside\n", {{5, 5, "a\"b\\c", "label with # inside"}}},
        {"\xEF\xBB\xBF" "1 2 ドア 入口\n", {{1, 2, "ドア", "入口"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        for (std::size_t chunk : {std::size_t(1), std::size_t(4096)}) {
            const DoorList list = readText(c.text, chunk);
            EXPECT_EQ(list.error, "");
            EXPECT_EQ(list.doors, c.doors);
        }
    }
}

std::string neverFaced(const std::string& cell) {
    return "a door on " + cell +
           ", which the figure can never face (a door stands in columns 0 to 13 of rows 1 to 9, or columns 1 to 12 "
           "of rows 0 to 10)";
}

TEST(DoorList, NamesTheFirstBadLineAndKeepsTheOtherDoors) {
    const Door first{1, 1, "first", "1"};
    const Door last{2, 2, "last", "2"};
    const struct {
        std::string line;
        std::string problem;
    } cases[] = {
        {"15 4 x", "the column is a number from 0 to 14, not \"15\""},
        {"-1 4 x", "the column is a number from 0 to 14, not \"-1\""},
        {"a 4 x", "the column is a number from 0 to 14, not \"a\""},
        {"99999999999999999999 4 x", "the column is a number from 0 to 14, not \"99999999999999999999\""},
        {"3 12 x", "the row is a number from 0 to 11, not \"12\""},
        {"3 +4 x", "the row is a number from 0 to 11, not \"+4\""},
        {"14 5 x", neverFaced("column 14, row 5")},
        {"0 0 x", neverFaced("column 0, row 0")},
        {"13 10 x", neverFaced("column 13, row 10")},
        {"5 11 x", neverFaced("column 5, row 11")},
        {"7 4 x", "a door on the start cell (column 7, row 4)"},
        {"3", "the row and the target are missing after the column"},
        {"3 4", "the target is missing after the row"},
        {"3 4   \t", "the target is missing after the row"},
        {"3 4 \"no end", "the target's closing quote is missing"},
        {"3 4 \"ends with \\\"", "the target's closing quote is missing"},
        {"3 4 \"a\\n\" x", "a backslash in quotes is written before a quote or a backslash only"},
        {"3 4 \"a\"b", "text right after the target's closing quote"},
        {"3 4 \"\" x", "the target is empty"},
        {"3 4 /srv/hall x", "the target is an absolute path; it is written relative to this hall's folder"},
        {"3 4 x \xFF\xFE", "not valid UTF-8"},
        {"3 4 \xC0\xAF", "not valid UTF-8"},
        {"3 4 x a\x01" "b", "a control character (a byte of value 1)"},
        {std::string("3 4 x \0 y", 9), "a control character (a byte of value 0)"},
        {"1 1 again", "a second door on column 1, row 1 (the first is on line 1)"},
        {"3 4 " + std::string(door_list::kLineBytes, 'x'), "the line is longer than 4096 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string text = "1 1 first 1\n# note\n" + c.line + "\n2 2 last 2\n3 3 \"unterminated\n";
        for (std::size_t chunk : {std::size_t(1), std::size_t(4096)}) {
            const DoorList list = readText(text, chunk);
            EXPECT_EQ(list.error, "KELDORA.DOR:3: " + c.problem);
            EXPECT_EQ(list.doors, (std::vector<Door>{first, last}));
        }
    }
}

TEST(DoorList, WritesTextThatReadsBackAsTheSameDoors) {
    const std::vector<Door> doors = {
        {0, 1, "a", ""},
        {13, 9, "../halls/A-C", "A–C"},
        {7, 5, "the hub", "Hub"},
        {3, 9, "odd \"name\" \\ here", "1980–1983"},
        {4, 9, "#not-a-note", "# not a note either"},
    };
    const std::string text = doorListText(doors);
    EXPECT_TRUE(text.starts_with("# ")) << text;
    const DoorList back = readText(text);
    EXPECT_EQ(back.error, "");
    EXPECT_EQ(back.doors, doors);
    EXPECT_EQ(doorListText({}), text.substr(0, text.find('\n') + 1));
}

TEST(DoorList, ReadsTheFileOfTheHallFolder) {
    const ScratchDir dir("keldora-doors");
    EXPECT_EQ(HallFolder{dir.path()}.doorListFile(), dir.path() + "/KELDORA.DOR");
    EXPECT_EQ(HallFolder{"."}.doorListFile(), "KELDORA.DOR");

    // No file: no doors and nothing wrong.
    DoorList none = readDoorList(HallFolder{dir.path()});
    EXPECT_EQ(none.error, "");
    EXPECT_TRUE(none.doors.empty());

    dir.write("KELDORA.DOR", "2 5 ../b B\n2 5 ../c C\n");
    const DoorList read = readDoorList(HallFolder{dir.path()});
    EXPECT_EQ(read.error, dir.path() + "/KELDORA.DOR:2: a second door on column 2, row 5 (the first is on line 1)");
    EXPECT_EQ(read.doors, (std::vector<Door>{{2, 5, "../b", "B"}}));

    // A name the file cannot be read by: an error naming it, no doors.
    const ScratchDir other("keldora-doors");
    std::filesystem::create_directory(other.file("KELDORA.DOR"));
    const DoorList folder = readDoorList(HallFolder{other.path()});
    EXPECT_EQ(folder.error, other.path() + "/KELDORA.DOR: the doors file cannot be opened: Is a directory");
    EXPECT_TRUE(folder.doors.empty());

    FailingSource failing("1 1 a\n");
    const DoorList failed = readDoorList(failing, "D");
    EXPECT_EQ(failed.error, "D: the doors file cannot be read: Input/output error");
    EXPECT_TRUE(failed.doors.empty());
}

// A huge doors file (sparse here: 4 GB of nothing after two doors) is read no further than the
// limit: its doors are kept and the error names the file and why the rest was not read.
TEST(DoorList, AFileLargerThanTheLimitIsReadUpToIt) {
    const ScratchDir dir("keldora-doors");
    dir.write("KELDORA.DOR", "2 5 ../b B\n# a note\n3 5 ../c C\n");
    std::filesystem::resize_file(dir.file("KELDORA.DOR"), std::uintmax_t(4) << 30);
    const DoorList read = readDoorList(HallFolder{dir.path()});
    EXPECT_EQ(read.error, dir.path() + "/KELDORA.DOR: the doors file is larger than 1 MiB; only the doors in its first 1 MiB are used");
    EXPECT_EQ(read.doors, (std::vector<Door>{{2, 5, "../b", "B"}, {3, 5, "../c", "C"}}));

    // Lines of doors past the limit are not read; a file of just the limit is whole.
    hall_test::GeneratedSource endless(std::uint64_t(1) << 40, [](std::uint64_t at) { return "1 5 a\n"[at % 6]; });
    const DoorList cut = readDoorList(endless, "D");
    EXPECT_EQ(cut.error, "D: the doors file is larger than 1 MiB; only the doors in its first 1 MiB are used");
    EXPECT_LE(endless.handedOut, door_list::kFileBytes + 1);
    std::string full;
    while (full.size() < door_list::kFileBytes - 64) full += "#" + std::string(62, ' ') + "\n";
    full += "1 5 a" + std::string(58, ' ') + "\n";
    ASSERT_EQ(full.size(), door_list::kFileBytes);
    EXPECT_EQ(readText(full).error, "");
    EXPECT_EQ(readText(full).doors.size(), 1u);
}

}  // namespace
