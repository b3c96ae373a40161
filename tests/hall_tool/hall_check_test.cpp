// keldora-hall check: each problem a hall folder can have, found once, with its file and cell.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <functional>
#include <filesystem>
#include <memory>

#include "hall/file_identity.h"
#include "hall/map_alphabet.h"
#include "hall_tool/building_check.h"
#include "hall_tool/check_report.h"
#include "hall_tool/hall_check.h"
#include "hall_tool/hall_folder.h"
#include "hall_tool/hall_grid.h"

namespace {

using namespace hall_tool_test;
using hall_tool_test::HallFolder;  // not the hall library's own
using hall_tool::HallCheck;
using hall_tool::Problem;

// checkHall keeps notes and real problems in one list, told apart by the note flag. This keeps the
// real ones, in their order.
std::vector<Problem> problemsOf(const HallCheck& hall) {
    std::vector<Problem> out;
    for (const Problem& p : hall.problems)
        if (!p.note) out.push_back(p);
    return out;
}

TEST(HallCheck, TheSoundHallHasNoProblemAndEveryMachineItsGame) {
    HallFolder folder;
    const HallCheck hall = hall_tool::checkHall(folder.path());
    EXPECT_EQ(hall_tool::checkStatus(hall), 0) << hall_tool::checkText(hall, false);
    EXPECT_TRUE(hall.problems.empty());
    ASSERT_EQ(hall.machines.size(), 2u);
    EXPECT_EQ(hall.machines[1].column, 5);
    EXPECT_EQ(hall.machines[1].row, 3);
    // The faceable flags are indexed by machine number, from 1, while hall.machines counts from 0:
    // machines[1] above is the machine that faceable[2] and the text's line "2" speak of.
    EXPECT_TRUE(hall.reach.faceable[1] && hall.reach.faceable[2]);
    EXPECT_TRUE(hall.reach.titleBoardFaceable);
    const std::string text = hall_tool::checkText(hall, false);
    EXPECT_THAT(text, testing::HasSubstr("  2  row 3, column  5  gridlee  Gridlee"));
    EXPECT_THAT(text, testing::HasSubstr("The hall is sound."));
}

// One case for the two parameterised tests below: breakIt changes a sound hall, and the rest is
// what the check must then report. Row and column are -1 when the problem has no single cell. The
// name becomes part of the test's name, so it must be unique in its table and made of letters and
// digits.
struct Broken {
    const char* name;
    std::function<void(HallFolder&)> breakIt;
    const char* file;
    int row;
    int column;
    const char* says;
};

// Replaces the whole map. `after` is added as raw bytes behind the line, so it can hold line ends
// or surplus characters without moving a cell.
void writeMap(HallFolder& f, std::u32string line, const std::string& after = "") {
    f.dir.write("KELDORA.MAP", ascii(line) + after);
}

// Widens the map byte by byte, which gives the right characters only because the sound map is
// plain ASCII.
std::u32string soundLine() {
    const std::string m = soundMap();
    return std::u32string(m.begin(), m.end());
}

// The sound map with some cells replaced. A Put names the column first, then the row, both from 0,
// and a row is 15 cells: {13, 5, '#'} changes character 5 * 15 + 13 = 88. Nothing checks the
// range, so a Put must stay inside the 15 columns and 12 rows.
std::u32string with(std::initializer_list<Put> puts) {
    std::u32string line = soundLine();
    for (const Put& p : puts) line[std::size_t(p.row * 15 + p.column)] = p.character;
    return line;
}

// A well-formed list of n games, g1 to gn. With more games than machines it leaves games over, and
// with more than 30 it goes past the limit the check reports.
std::string pairs(int n) {
    std::string s = "[GAME]\r\n";
    for (int i = 1; i <= n; ++i) s += "g" + std::to_string(i) + ",Game " + std::to_string(i) + "\r\n";
    return s + "[END]\r\n";
}

// ASCII text as UTF-16, after `mark` (a byte order mark, or none).
std::string utf16(const std::string& mark, const std::string& text, bool bigEndian) {
    // An ASCII character becomes two bytes, one of them zero: "[" is 5B 00 in little endian and 00
    // 5B in big endian. The braces build a string of exactly two characters, so the zero byte is
    // kept and does not end the string.
    std::string out = mark;
    for (const char c : text) out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return out;
}

// Each entry must cause one problem and no more, so a change that breaks two rules at once does
// not belong here. The first entry shows the care needed: it puts a machine on column 6, row 6,
// and closes the four cells beside it, so that being unreachable is all that is wrong. Lines given
// as text after a map or in a game list carry their own line ends.
const Broken kBroken[] = {
    {"MachineWalledIn",
     [](HallFolder& f) { writeMap(f, with({{6, 6, U'#'}, {5, 6, U'K'}, {7, 6, U'K'}, {6, 5, U'K'}, {6, 7, U'K'}})); },
     "KELDORA.MAP", 6, 6, "machine 3 can never be faced"},
    {"MachineInTheWallColumns", [](HallFolder& f) { writeMap(f, with({{13, 5, U'#'}})); }, "KELDORA.MAP", 5, 13,
     "machine 3 stands in the wall"},
    {"MachineBeyondThirty",
     [](HallFolder& f) {
         // One in row 4, then rows 5 to 8 (the rows shown whole) between corridors in columns
         // 1, 4, 7, 10 and 12: each faced from a corridor beside it.
         std::u32string line = soundLine();
         // Character 61 is row 4, column 1. With the two machines of the sound map this makes
         // three.
         line[4 * 15 + 1] = U'#';
         // Four rows of seven machines add 28, so the hall has 2 + 1 + 28 = 31. Machines are
         // numbered row by row from the left, so the one too many is the last placed, on row 8,
         // column 11, as the case expects. Staying above row 9 avoids a note about the partly
         // shown row.
         for (int r = 5; r <= 8; ++r)
             for (int c : {2, 3, 5, 6, 8, 9, 11}) line[std::size_t(r * 15 + c)] = U'#';
         writeMap(f, line);
     },
     "KELDORA.MAP", 8, 11, "machine 31 is beyond the 30"},
    {"CharacterThatMeansNothing", [](HallFolder& f) { writeMap(f, with({{2, 5, U'~'}})); }, "KELDORA.MAP", 5, 2,
     "\"~\" (U+007E) means nothing"},
    {"CharacterThatShowsAMarker", [](HallFolder& f) { writeMap(f, with({{2, 5, U'*'}})); }, "KELDORA.MAP", 5, 2,
     "\"*\" (U+002A) shows a marker"},
    {"LineFeedInTheLine", [](HallFolder& f) { writeMap(f, with({{14, 4, U'\n'}})); }, "KELDORA.MAP", 4, 14,
     "a line feed takes a cell"},
    {"LineLongerThanTheHall", [](HallFolder& f) { writeMap(f, soundLine(), "abc"); }, "KELDORA.MAP", -1, -1,
     "3 characters after the 180th"},
    {"TextAfterAShortFirstLine",
     [](HallFolder& f) { f.dir.write("KELDORA.MAP", ascii(soundLine().substr(0, 60)) + "\r\n" + ascii(soundLine().substr(60))); },
     "KELDORA.MAP", -1, -1, "text after the first line is not read: the hall is one line"},
    {"MapMissing", [](HallFolder& f) { std::filesystem::remove(f.dir.file("KELDORA.MAP")); }, "KELDORA.MAP", -1, -1,
     "cannot be opened"},
    {"MapFirstLineEmpty", [](HallFolder& f) { f.dir.write("KELDORA.MAP", "\r\n" + soundMap()); }, "KELDORA.MAP", -1,
     -1, "the first line is empty"},
    {"GameListOverThirty", [](HallFolder& f) { f.dir.write("KELDORA.dat", pairs(33)); }, "KELDORA.dat", -1, -1,
     "33 games: only the first 30 are used"},
    {"BlockLeftOpen", [](HallFolder& f) { f.dir.write("KELDORA.dat", "[GAME]\r\nrobby,Robby Roto\r\ngridlee,Gridlee\r\n"); },
     "KELDORA.dat", -1, -1, "the last [GAME] block has no [END]"},
    {"TitlesReadAsCp932",
     [](HallFolder& f) { f.dir.write("KELDORA.dat", "[GAME]\r\nrobby,\x83\x8d\x83\x72\x81\x5b\r\ngridlee,Gridlee\r\n[END]\r\n"); },
     "KELDORA.dat", -1, -1, "the titles were read as CP932 (Shift-JIS) (games 1)"},
    {"LineLongerThanItIsCounted",
     [](HallFolder& f) { writeMap(f, soundLine(), std::string((1 << 20) + 5, '=')); }, "KELDORA.MAP", -1, -1,
     "more than 1,048,576 characters after the 180th"},
    // Lists that give the hall no game at all.
    {"GameListWithoutMarkers", [](HallFolder& f) { f.dir.write("KELDORA.dat", "robby,Robby Roto\r\n"); }, "KELDORA.dat",
     -1, -1, "no [GAME] block, so the hall has no game: the games stand between"},
    {"GameListWithLowerCaseMarkers",
     [](HallFolder& f) { f.dir.write("KELDORA.dat", "[game]\r\nrobby,Robby Roto\r\n[end]\r\n"); }, "KELDORA.dat", -1, -1,
     "no [GAME] block, so the hall has no game: \"[game]\" is no marker: [GAME] and [END] count only in capitals"},
    {"LowerCaseEndInABlock",
     [](HallFolder& f) { f.dir.write("KELDORA.dat", "[GAME]\r\nrobby,Robby Roto\r\ngridlee,Gridlee\r\n[End],x\r\n[END]\r\n"); },
     "KELDORA.dat", -1, -1, "\"[End]\" is no marker"},
    {"GameListInUtf16WithByteOrderMark",
     [](HallFolder& f) { f.dir.write("KELDORA.dat", utf16("\xFF\xFE", soundGameList(), false)); }, "KELDORA.dat", -1, -1,
     "saved as UTF-16: keldora reads no game from it; save it as UTF-8 or CP932"},
    {"GameListInUtf16LittleEndian",
     [](HallFolder& f) { f.dir.write("KELDORA.dat", utf16("", soundGameList(), false)); }, "KELDORA.dat", -1, -1,
     "saved as UTF-16"},
    {"GameListInUtf16BigEndian",
     [](HallFolder& f) { f.dir.write("KELDORA.dat", utf16("\xFE\xFF", soundGameList(), true)); }, "KELDORA.dat", -1, -1,
     "saved as UTF-16"},
    {"EmulatorMissing", [](HallFolder& f) { std::filesystem::remove(f.dir.file("mame32p.exe")); }, "mame32p.exe", -1,
     -1, "the emulator cannot be found"},
    {"EmulatorNotExecutable", [](HallFolder& f) { ::chmod(f.dir.file("mame32p.exe").c_str(), 0644); }, "mame32p.exe",
     -1, -1, "the emulator is not executable"},
    // Doors: one that leads to no hall, or stands where the figure never faces it.
    {"DoorToAMissingFolder", [](HallFolder& f) { f.dir.write("KELDORA.DOR", "7 6 nowhere Gone\n"); }, "KELDORA.DOR", 6,
     7, "the door to \"nowhere\" leads to no hall: "},
    {"DoorToAFile",
     [](HallFolder& f) {
         // The target has to exist, or the message would be the one for a missing folder and not
         // "Not a directory".
         f.dir.write("notes.txt", "not a hall");
         f.dir.write("KELDORA.DOR", "7 6 notes.txt Notes\n");
     },
     "KELDORA.DOR", 6, 7, "notes.txt: Not a directory"},
    {"DoorToAFolderWithoutGameList",
     [](HallFolder& f) {
         // An existing but empty folder separates "no hall here" from "no such folder". The door
         // line below also leaves out its label, which must not count as a second problem.
         std::filesystem::create_directory(f.dir.file("empty"));
         f.dir.write("KELDORA.DOR", "7 6 empty\n");
     },
     "KELDORA.DOR", 6, 7, "empty: no hall (it has no KELDORA.dat)"},
    {"DoorInTheWallColumns", [](HallFolder& f) { f.dir.write("KELDORA.DOR", "14 6 . Here\n"); }, "KELDORA.DOR", -1, -1,
     "line 1: a door on column 14, row 6, which the figure can never face"},
    {"DoorWalledIn",
     [](HallFolder& f) {
         // Closes the four cells beside column 6, row 6, but leaves that cell to the door, so no
         // machine is walled in along with it.
         writeMap(f, with({{5, 6, U'K'}, {7, 6, U'K'}, {6, 5, U'K'}, {6, 7, U'K'}}));
         // The target "." is the hall itself, a sound one, so nothing can be wrong with where the
         // door leads, only with reaching it.
         f.dir.write("KELDORA.DOR", "6 6 . Here\n");
     },
     "KELDORA.DOR", 6, 6, "can never be faced"},
    {"DoorsFileWithABadLine", [](HallFolder& f) { f.dir.write("KELDORA.DOR", "# doors\n7 6 . Here\nseven 6 . There\n"); },
     "KELDORA.DOR", -1, -1, "line 3: the column is a number from 0 to 14"},
};

// Empty on purpose: it carries the parameter type and gives the kBroken table its own suite, so
// that these cases run only against the test that expects status 1.
class BrokenHall : public testing::TestWithParam<Broken> {};

TEST_P(BrokenHall, HasExactlyThisProblemNamingItsFileAndCell) {
    const Broken& b = GetParam();
    HallFolder folder;
    // The folder starts sound and is changed before the check, so whatever is reported comes from
    // this one change.
    b.breakIt(folder);
    const HallCheck hall = hall_tool::checkHall(folder.path());
    const std::vector<Problem> problems = problemsOf(hall);
    // An assertion that stops the test, because the lines below read problems[0]. The full report
    // is printed on failure to show what else was found.
    ASSERT_EQ(problems.size(), 1u) << hall_tool::checkText(hall, false);
    EXPECT_EQ(problems[0].file, b.file);
    EXPECT_EQ(problems[0].row, b.row);
    EXPECT_EQ(problems[0].column, b.column);
    EXPECT_THAT(problems[0].message, testing::HasSubstr(b.says));
    // The status is 1 for a hall with problems, 0 for a sound one even if it has notes, and 2 for
    // a folder that cannot be read.
    EXPECT_EQ(hall_tool::checkStatus(hall), 1);
    // -q prints that one line and nothing else.
    const std::string quiet = hall_tool::checkText(hall, true);
    // Quiet text lists notes as well, so counting a single line end also catches a stray note that
    // problemsOf had dropped.
    EXPECT_EQ(std::count(quiet.begin(), quiet.end(), '\n'), 1) << quiet;
    // With a cell the line starts like "KELDORA.MAP, row 6", without one like "KELDORA.MAP: ", so
    // a row of -1 must never be printed.
    EXPECT_THAT(quiet, testing::StartsWith(std::string(b.file) + (b.row >= 0 ? ", row " + std::to_string(b.row) : ": ")));
}

// The last argument names each test after its case; without it the test library would number them,
// and a failure would not say which case broke.
INSTANTIATE_TEST_SUITE_P(EachProblemOnce, BrokenHall, testing::ValuesIn(kBroken),
                         [](const testing::TestParamInfo<Broken>& info) { return info.param.name; });

// What the window cuts off or the figure hides: a note each, in the text and the JSON, and the
// hall stays sound.
const Broken kHidden[] = {
    {"MachineOnThePartlyShownRow", [](HallFolder& f) { writeMap(f, with({{6, 9, U'#'}})); }, "KELDORA.MAP", 9, 6,
     "machine 3 stands on row 9, which the window shows only in part (rows 0 to 8 whole)"},
    {"SeatOnThePartlyShownRow", [](HallFolder& f) { writeMap(f, with({{5, 9, U'@'}})); }, "KELDORA.MAP", 9, 5,
     "a seat stands on row 9, which the window shows only in part"},
    {"DoorOnThePartlyShownRow", [](HallFolder& f) { f.dir.write("KELDORA.DOR", "5 9 . Here\n"); }, "KELDORA.DOR", 9, 5,
     "the door to \".\" stands on row 9, which the window shows only in part"},
    {"DoorBehindTheStartCell", [](HallFolder& f) { f.dir.write("KELDORA.DOR", "7 3 . Here\n"); }, "KELDORA.DOR", 3, 7,
     "the door to \".\" stands behind the start cell: the figure standing there hides its sign"},
};

// Uses the same case type as BrokenHall but is a class of its own: sharing one would run these
// notes against the test that demands a problem and status 1.
class HiddenPlace : public testing::TestWithParam<Broken> {};

TEST_P(HiddenPlace, IsExactlyThisNoteAndTheHallStaysSound) {
    const Broken& b = GetParam();
    HallFolder folder;
    b.breakIt(folder);
    const HallCheck hall = hall_tool::checkHall(folder.path());
    // Counts the unfiltered list, so one entry that is a note also proves that no real problem
    // stands beside it.
    ASSERT_EQ(hall.problems.size(), 1u) << hall_tool::checkText(hall, false);
    const Problem& p = hall.problems[0];
    EXPECT_TRUE(p.note);
    EXPECT_EQ(p.file, b.file);
    EXPECT_EQ(p.row, b.row);
    EXPECT_EQ(p.column, b.column);
    EXPECT_THAT(p.message, testing::HasSubstr(b.says));
    EXPECT_EQ(hall_tool::checkStatus(hall), 0);
    // Even the quiet text prints a note, with "note: " in front to tell it from a problem.
    EXPECT_THAT(hall_tool::checkText(hall, true), testing::StartsWith("note: " + std::string(b.file) + ", row " + std::to_string(b.row)));
    // The JSON has no separate list for notes: they stand in "problems" with "note" set to true,
    // so a reader of it must look at that flag or at the status.
    const nlohmann::json j = nlohmann::json::parse(hall_tool::checkJson(hall));
    ASSERT_EQ(j["problems"].size(), 1u);
    EXPECT_EQ(j["problems"][0]["note"], true);
    EXPECT_EQ(j["problems"][0]["row"], b.row);
    EXPECT_THAT(j["problems"][0]["message"].get<std::string>(), testing::HasSubstr(b.says));
}

INSTANTIATE_TEST_SUITE_P(EachNoteOnce, HiddenPlace, testing::ValuesIn(kHidden),
                         [](const testing::TestParamInfo<Broken>& info) { return info.param.name; });

// The first line holds the full 180 cells, so what follows cannot be a lost part of the hall and
// is only noted. In kBroken the same kind of text is a problem, because there the first line stops
// after 60 characters, four rows of 15, and the rest of the hall is what goes unread.
TEST(HallCheck, TextAfterAFullFirstLineIsANoteAndTheHallStaysSound) {
    HallFolder folder(soundMap() + "\r\n\r\nNotes of my own.\r\n");
    const HallCheck hall = hall_tool::checkHall(folder.path());
    EXPECT_EQ(hall_tool::checkStatus(hall), 0);
    ASSERT_EQ(hall.problems.size(), 1u);
    EXPECT_TRUE(hall.problems[0].note);
}

TEST(HallCheck, TrailingLineEndsAreNoProblem) {
    // All three kinds of line end are tried, and a doubled one, which leaves an empty line after
    // the map. None may count as text after the first line.
    for (const char* end : {"\r\n", "\r", "\n", "\r\n\r\n"}) {
        HallFolder folder(soundMap() + end);
        EXPECT_EQ(hall_tool::checkStatus(hall_tool::checkHall(folder.path())), 0) << testing::PrintToString(end);
    }
}

TEST(HallCheck, AFolderThatCannotBeReadGivesStatusTwo) {
    // folderOf returns the path to check, so a case can either damage the folder and return it or
    // point somewhere else altogether.
    struct Case {
        const char* name;
        std::function<std::string(HallFolder&)> folderOf;
        const char* says;
    };
    const Case cases[] = {
        {"no game list", [](HallFolder& f) { std::filesystem::remove(f.dir.file("KELDORA.dat")); return f.path(); },
         "the game list cannot be opened"},
        {"game list is a folder",
         [](HallFolder& f) {
             // The file must go first, since its name is needed for the folder made next. That
             // leaves an entry that exists but cannot be read as a list.
             std::filesystem::remove(f.dir.file("KELDORA.dat"));
             std::filesystem::create_directory(f.dir.file("KELDORA.dat"));
             return f.path();
         },
         "the game list cannot be opened"},
        {"no such folder", [](HallFolder& f) { return f.dir.file("nowhere"); }, "No such file or directory"},
        {"a file, not a folder", [](HallFolder& f) { return f.dir.file("KELDORA.MAP"); }, "not a folder"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, because some of them delete the game list and would spoil
        // the next one.
        HallFolder folder;
        const HallCheck hall = hall_tool::checkHall(c.folderOf(folder));
        EXPECT_EQ(hall_tool::checkStatus(hall), 2) << c.name;
        // The reason is kept in `unreadable` and not in the list of problems, and the text must
        // repeat it.
        EXPECT_THAT(hall.unreadable, testing::HasSubstr(c.says)) << c.name;
        EXPECT_THAT(hall_tool::checkText(hall, false), testing::HasSubstr(c.says)) << c.name;
    }
}

TEST(HallCheck, TheTableNamesMachinesWithoutGameAndGamesWithoutMachine) {
    // Games go to machines by number, so with one game for two machines it is machine 2 that stays
    // without.
    HallFolder tooFew(soundMap(), "[GAME]\r\nrobby,Robby Roto\r\n[END]\r\n");
    EXPECT_THAT(hall_tool::checkText(hall_tool::checkHall(tooFew.path()), false),
                testing::HasSubstr("  2  row 3, column  5  no game"));
    // Four games for two machines: numbers 1 and 2 are taken, and 3 and 4 are listed as left over,
    // under the numbers they have in the game list.
    HallFolder tooMany(soundMap(), pairs(4));
    const std::string text = hall_tool::checkText(hall_tool::checkHall(tooMany.path()), false);
    EXPECT_THAT(text, testing::HasSubstr("Games with no machine:\n  3  g3  Game 3\n  4  g4  Game 4\n"));
}

TEST(HallCheck, TheGridShowsEachObjectAndTheMachinesNumbers) {
    // The map's characters and the grid's symbols are different alphabets, and some signs occur in
    // both with another meaning. A "?" in the map is drawn as the chair's "h", while "~", which
    // means nothing in a map, is drawn as "?". The others here are "P" for V, a backslash for @
    // and "d" for +.
    HallFolder folder(ascii(with({{2, 5, U'~'}, {4, 6, U'?'}, {9, 4, U'P'}, {10, 1, U'\\'}, {1, 9, U'd'}})));
    const std::vector<std::string> rows = hall_tool::hallGridRows(hall_tool::checkHall(folder.path()));
    ASSERT_EQ(rows.size(), 12u);
    // The two ^ stand in columns 3 and 5, right above machines 1 and 2 in the row below.
    EXPECT_EQ(rows[2], "  #  #  #  ^  #  ^  #  #  #  #  #  #  #  #  #");
    EXPECT_EQ(rows[3], "  #  #  #  1  #  2  #  #  T  #  #  #  #  #  #");
    // A cell is three characters wide, so column c starts at c * 3. Position 18 is column 6, and
    // 12 characters cover columns 6 to 9: floor, the start cell in column 7, floor, and the
    // vending machine put in column 9.
    EXPECT_EQ(rows[4].substr(18, 12), "  .  *  .  V");
    EXPECT_EQ(rows[5].substr(6, 3), "  ?");
    EXPECT_EQ(rows[6].substr(12, 3), "  h");
    EXPECT_EQ(rows[1].substr(30, 3), "  @");
    EXPECT_EQ(rows[9].substr(3, 3), "  +");
}

// The legend comes from the map's alphabet: each symbol once, beside what it stands for, in
// three columns.
TEST(HallCheck, TheLegendNamesEverySymbolOfTheAlphabet) {
    HallFolder folder;
    const std::string text = hall_tool::hallGridText(hall_tool::checkHall(folder.path()));
    // The first empty line ends the grid, and the 2 skips both line ends, so the legend starts at
    // its first character.
    const std::string legend = text.substr(text.find("\n\n") + 2);
    // Compared as a whole, so order, spacing and the three columns count. This hall has no door,
    // and the legend has no entry for D; the test of two halls below expects that entry once there
    // is one.
    EXPECT_EQ(legend,
              "  1..  machine, by number     T  title board       ^  top of a cabinet\n"
              "  h    chair (a seat)         ~  rim of chairs     t  top of a table\n"
              "  V    vending machine        M  medal machine     $  coin-change machine\n"
              "  @    wall clock             +  railing           ?  marker or meaningless character\n"
              "  .    floor                  #  wall              x  floor the figure cannot reach\n"
              "  *    the figure's start cell (column 7, row 4)\n");
    // Ties the legend to mapAlphabet(): a symbol added there but not shown in the legend fails
    // here, even if the text above was not touched.
    for (const MapCharacter& m : mapAlphabet()) {
        if (!m.symbol) continue;
        // The space before and the two after make the symbol stand alone, so a letter inside a
        // name is not taken for it.
        const std::size_t at = legend.find(std::string(" ") + m.symbol + "  ");
        ASSERT_NE(at, std::string::npos) << m.symbol;
        EXPECT_EQ(legend.find(std::string(" ") + m.symbol + "  ", at + 1), std::string::npos) << m.symbol << " twice";
        // `at` is the space before the symbol, so the symbol is at + 1 and the search for the name
        // can begin at at + 2, skipping however many spaces pad the column.
        const std::size_t name = legend.find_first_not_of(' ', at + 2);
        EXPECT_EQ(legend.compare(name, std::string(m.name).size(), m.name), 0) << m.symbol << " is not " << m.name;
    }
}

TEST(HallCheck, JsonGivesTheSameFacts) {
    // The third machine is put in column 13, a wall column, which gives the one problem and a
    // machine that cannot be faced. Three machines for four games leave game 4 over, so one hall
    // fills the lists checked below.
    HallFolder folder(ascii(with({{13, 5, U'#'}})), pairs(4));
    const HallCheck hall = hall_tool::checkHall(folder.path());
    const nlohmann::json j = nlohmann::json::parse(hall_tool::checkJson(hall));
    EXPECT_EQ(j["status"], "problems");
    ASSERT_EQ(j["machines"].size(), 3u);
    EXPECT_EQ(j["machines"][0]["game"]["shortName"], "g1");
    EXPECT_EQ(j["machines"][2]["faceable"], false);
    EXPECT_EQ(j["gamesWithoutMachine"][0]["number"], 4);
    ASSERT_EQ(j["problems"].size(), 1u);
    EXPECT_EQ(j["problems"][0]["row"], 5);
    EXPECT_EQ(j["problems"][0]["column"], 13);
    EXPECT_EQ(j["grid"].size(), 12u);
}

// A hall with a door to a hall whose door leads back: both sound, the door in the grid, the
// text and the JSON.
struct TwoHalls {
    HallFolder hub;
    std::unique_ptr<HallFolder> next;
    // By default the next hall's door leads back through "..", and its one game is not in the hub.
    // An empty backDoor gives a next hall with no doors file at all.
    TwoHalls(const std::string& backDoor = "7 6 .. The hub\n", const std::string& nextGames = "[GAME]\r\npong,Pong\r\n[END]\r\n") {
        // The target is quoted because it has spaces; unquoted, its words would run into the
        // label.
        hub.dir.write("KELDORA.DOR", "# the way on\n8 4 \"the next hall\" Next\n");
        // The folder has to exist before the files are renamed into it, as a rename does not
        // create folders.
        std::filesystem::create_directory(hub.dir.file("the next hall"));
        // The next hall is first built as a complete hall in a scratch folder of its own, which
        // gives it the same map and emulator as the hub. Renaming works only within one file
        // system, so both scratch folders must be on the same one.
        next = std::make_unique<HallFolder>(soundMap(), nextGames);
        // The next hall's files, moved into the folder its door names.
        for (const char* f : {"KELDORA.MAP", "KELDORA.dat", "mame32p.exe"})
            std::filesystem::rename(next->dir.file(f), hub.dir.file(std::string("the next hall/") + f));
        if (!backDoor.empty()) hub.dir.write("the next hall/KELDORA.DOR", backDoor);
    }
};

TEST(HallCheck, DoorsAreListedInTheGridTheTextAndTheJson) {
    TwoHalls halls;
    const HallCheck hall = hall_tool::checkHall(halls.hub.path());
    EXPECT_EQ(hall_tool::checkStatus(hall), 0) << hall_tool::checkText(hall, false);
    EXPECT_TRUE(hall.problems.empty()) << hall_tool::checkText(hall, false);
    // Column 8 starts at character 8 * 3 = 24, with the door's sign as the last of the three.
    EXPECT_EQ(hall_tool::hallGridRows(hall)[4].substr(8 * 3, 3), "  D");
    const std::string text = hall_tool::checkText(hall, false);
    EXPECT_THAT(text, testing::HasSubstr("Doors to other halls:\n       row 4, column  8  the next hall  \"Next\"\n"));
    EXPECT_THAT(text, testing::HasSubstr("D    door to another hall"));
    const nlohmann::json j = nlohmann::json::parse(hall_tool::checkJson(hall));
    ASSERT_EQ(j["doors"].size(), 1u);
    EXPECT_EQ(j["doors"][0]["column"], 8);
    EXPECT_EQ(j["doors"][0]["row"], 4);
    EXPECT_EQ(j["doors"][0]["target"], "the next hall");
    EXPECT_EQ(j["doors"][0]["label"], "Next");
    EXPECT_EQ(j["doors"][0]["faceable"], true);
    EXPECT_EQ(j["doors"][0]["wayBack"], true);
    // The door blocks the start cell's neighbour: the figure walks round it.
    EXPECT_FALSE(hall.reach.reachable[8][4]);
}

TEST(HallCheck, ADoorThroughALinkLeadsWhereTheLinkLeadsAsInTheProgram) {
    TwoHalls halls;
    // "way" leads into the hub's next hall, so "way/.." is the hub: the door reaches the next
    // hall, though no "the next hall" stands beside "way".
    HallFolder side;
    // The link must be followed before ".." is applied. Shortening "way/.." as plain text would
    // give the side hall's own folder, which has no next hall in it.
    std::filesystem::create_directory_symlink(halls.hub.dir.file("the next hall"), side.dir.file("way"));
    side.dir.write("KELDORA.DOR", "8 4 \"way/../the next hall\" Next\n");
    const HallCheck hall = hall_tool::checkHall(side.path());
    ASSERT_EQ(hall.doors.size(), 1u);
    // An empty targetProblem means the door leads to a hall.
    EXPECT_EQ(hall.doors[0].targetProblem, "");
    // The two paths are spelled differently, one going through the link, so they are compared as
    // files and not as text.
    EXPECT_TRUE(sameFile(hall.doors[0].targetFolder, halls.hub.dir.file("the next hall")));
    EXPECT_EQ(hall_tool::checkStatus(hall), 0) << hall_tool::checkText(hall, false);
}

TEST(HallCheck, ADoorWithNoWayBackIsANote) {
    // No doors file in the next hall, so the hub's door works but leads to a place without a
    // return. That is a note, and the status stays 0.
    TwoHalls halls("");
    const HallCheck hall = hall_tool::checkHall(halls.hub.path());
    EXPECT_EQ(hall_tool::checkStatus(hall), 0);
    EXPECT_THAT(hall_tool::checkText(hall, true),
                testing::HasSubstr("note: KELDORA.DOR, row 4, column 8: the door to \"the next hall\" has no way back"));
}

TEST(HallCheck, AllChecksEveryHallOnceThroughLoopsAndNamesAGameInTwoHalls) {
    TwoHalls sound;
    hall_tool::BuildingCheck building = hall_tool::checkBuilding(sound.hub.path());
    ASSERT_EQ(building.halls.size(), 2u) << "the hub, the next hall; the way back leads to the hub, checked once";
    EXPECT_EQ(hall_tool::checkAllStatus(building), 0) << hall_tool::checkAllText(building, false);
    EXPECT_THAT(hall_tool::checkAllText(building, false), testing::HasSubstr("2 hall(s) reached through doors; all sound."));

    // The hub's own list has gridlee too, under another title, so the match has to be made by
    // short name. The next hall again has one game for two machines, as in the sound pair above,
    // so the shared game is what raises the status to 1.
    TwoHalls twice("7 6 .. Hub\n", "[GAME]\r\ngridlee,Gridlee again\r\n[END]\r\n");
    building = hall_tool::checkBuilding(twice.hub.path());
    EXPECT_EQ(hall_tool::checkAllStatus(building), 1);
    ASSERT_EQ(building.gamesInTwoHalls.size(), 1u);
    EXPECT_EQ(building.gamesInTwoHalls[0].shortName, "gridlee");
    // The hub's path already ends in a slash, so the folder name is added without one. The halls
    // are named in the order they are reached, the starting hall first.
    EXPECT_THAT(hall_tool::checkAllText(building, true),
                testing::HasSubstr("game gridlee is in 2 halls: " + twice.hub.path() + ", " + twice.hub.path() + "the next hall"));
    const nlohmann::json j = nlohmann::json::parse(hall_tool::checkAllJson(building));
    EXPECT_EQ(j["status"], "problems");
    EXPECT_EQ(j["halls"].size(), 2u);
    EXPECT_EQ(j["gamesInMoreThanOneHall"][0]["shortName"], "gridlee");
}

}  // namespace
