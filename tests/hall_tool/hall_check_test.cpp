// keldora-hall check: each problem a hall folder can have, found once, with its file and cell.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <functional>
#include <filesystem>

#include "hall/map_alphabet.h"
#include "hall_tool/check_report.h"
#include "hall_tool/hall_check.h"
#include "hall_tool/hall_folder.h"
#include "hall_tool/hall_grid.h"

namespace {

using namespace hall_tool_test;
using hall_tool::HallCheck;
using hall_tool::Problem;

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
    EXPECT_TRUE(hall.reach.faceable[1] && hall.reach.faceable[2]);
    EXPECT_TRUE(hall.reach.titleBoardFaceable);
    const std::string text = hall_tool::checkText(hall, false);
    EXPECT_THAT(text, testing::HasSubstr("  2  row 3, column  5  gridlee  Gridlee"));
    EXPECT_THAT(text, testing::HasSubstr("The hall is sound."));
}

struct Broken {
    const char* name;
    std::function<void(HallFolder&)> breakIt;
    const char* file;
    int row;
    int column;
    const char* says;
};

void writeMap(HallFolder& f, std::u32string line, const std::string& after = "") {
    f.dir.write("KELDORA.MAP", ascii(line) + after);
}

std::u32string soundLine() {
    const std::string m = soundMap();
    return std::u32string(m.begin(), m.end());
}

std::u32string with(std::initializer_list<Put> puts) {
    std::u32string line = soundLine();
    for (const Put& p : puts) line[std::size_t(p.row * 15 + p.column)] = p.character;
    return line;
}

std::string pairs(int n) {
    std::string s = "[GAME]\r\n";
    for (int i = 1; i <= n; ++i) s += "g" + std::to_string(i) + ",Game " + std::to_string(i) + "\r\n";
    return s + "[END]\r\n";
}

// ASCII text as UTF-16, after `mark` (a byte order mark, or none).
std::string utf16(const std::string& mark, const std::string& text, bool bigEndian) {
    std::string out = mark;
    for (const char c : text) out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return out;
}

const Broken kBroken[] = {
    {"MachineWalledIn",
     [](HallFolder& f) { writeMap(f, with({{6, 6, U'#'}, {5, 6, U'K'}, {7, 6, U'K'}, {6, 5, U'K'}, {6, 7, U'K'}})); },
     "KELDORA.MAP", 6, 6, "machine 3 can never be faced"},
    {"MachineInTheWallColumns", [](HallFolder& f) { writeMap(f, with({{13, 5, U'#'}})); }, "KELDORA.MAP", 5, 13,
     "machine 3 stands in the wall"},
    {"MachineBeyondThirty",
     [](HallFolder& f) {
         // Rows 5 to 9, every other column: each faced from the corridor on its left.
         std::u32string line = soundLine();
         int machines = 2;
         for (int r = 5; r <= 9; ++r)
             for (int c = 2; c <= 12 && machines < 31; c += 2, ++machines) line[std::size_t(r * 15 + c)] = U'#';
         writeMap(f, line);
     },
     "KELDORA.MAP", 9, 10, "machine 31 is beyond the 30"},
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
};

class BrokenHall : public testing::TestWithParam<Broken> {};

TEST_P(BrokenHall, HasExactlyThisProblemNamingItsFileAndCell) {
    const Broken& b = GetParam();
    HallFolder folder;
    b.breakIt(folder);
    const HallCheck hall = hall_tool::checkHall(folder.path());
    const std::vector<Problem> problems = problemsOf(hall);
    ASSERT_EQ(problems.size(), 1u) << hall_tool::checkText(hall, false);
    EXPECT_EQ(problems[0].file, b.file);
    EXPECT_EQ(problems[0].row, b.row);
    EXPECT_EQ(problems[0].column, b.column);
    EXPECT_THAT(problems[0].message, testing::HasSubstr(b.says));
    EXPECT_EQ(hall_tool::checkStatus(hall), 1);
    // -q prints that one line and nothing else.
    const std::string quiet = hall_tool::checkText(hall, true);
    EXPECT_EQ(std::count(quiet.begin(), quiet.end(), '\n'), 1) << quiet;
    EXPECT_THAT(quiet, testing::StartsWith(std::string(b.file) + (b.row >= 0 ? ", row " + std::to_string(b.row) : ": ")));
}

INSTANTIATE_TEST_SUITE_P(EachProblemOnce, BrokenHall, testing::ValuesIn(kBroken),
                         [](const testing::TestParamInfo<Broken>& info) { return info.param.name; });

TEST(HallCheck, TextAfterAFullFirstLineIsANoteAndTheHallStaysSound) {
    HallFolder folder(soundMap() + "\r\n\r\nNotes of my own.\r\n");
    const HallCheck hall = hall_tool::checkHall(folder.path());
    EXPECT_EQ(hall_tool::checkStatus(hall), 0);
    ASSERT_EQ(hall.problems.size(), 1u);
    EXPECT_TRUE(hall.problems[0].note);
}

TEST(HallCheck, TrailingLineEndsAreNoProblem) {
    for (const char* end : {"\r\n", "\r", "\n", "\r\n\r\n"}) {
        HallFolder folder(soundMap() + end);
        EXPECT_EQ(hall_tool::checkStatus(hall_tool::checkHall(folder.path())), 0) << testing::PrintToString(end);
    }
}

TEST(HallCheck, AFolderThatCannotBeReadGivesStatusTwo) {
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
             std::filesystem::remove(f.dir.file("KELDORA.dat"));
             std::filesystem::create_directory(f.dir.file("KELDORA.dat"));
             return f.path();
         },
         "the game list cannot be opened"},
        {"no such folder", [](HallFolder& f) { return f.dir.file("nowhere"); }, "No such file or directory"},
        {"a file, not a folder", [](HallFolder& f) { return f.dir.file("KELDORA.MAP"); }, "not a folder"},
    };
    for (const Case& c : cases) {
        HallFolder folder;
        const HallCheck hall = hall_tool::checkHall(c.folderOf(folder));
        EXPECT_EQ(hall_tool::checkStatus(hall), 2) << c.name;
        EXPECT_THAT(hall.unreadable, testing::HasSubstr(c.says)) << c.name;
        EXPECT_THAT(hall_tool::checkText(hall, false), testing::HasSubstr(c.says)) << c.name;
    }
}

TEST(HallCheck, TheTableNamesMachinesWithoutGameAndGamesWithoutMachine) {
    HallFolder tooFew(soundMap(), "[GAME]\r\nrobby,Robby Roto\r\n[END]\r\n");
    EXPECT_THAT(hall_tool::checkText(hall_tool::checkHall(tooFew.path()), false),
                testing::HasSubstr("  2  row 3, column  5  no game"));
    HallFolder tooMany(soundMap(), pairs(4));
    const std::string text = hall_tool::checkText(hall_tool::checkHall(tooMany.path()), false);
    EXPECT_THAT(text, testing::HasSubstr("Games with no machine:\n  3  g3  Game 3\n  4  g4  Game 4\n"));
}

TEST(HallCheck, TheGridShowsEachObjectAndTheMachinesNumbers) {
    HallFolder folder(ascii(with({{2, 5, U'~'}, {4, 6, U'?'}, {9, 4, U'P'}, {10, 1, U'\\'}, {1, 9, U'd'}})));
    const std::vector<std::string> rows = hall_tool::hallGridRows(hall_tool::checkHall(folder.path()));
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[2], "  #  #  #  ^  #  ^  #  #  #  #  #  #  #  #  #");
    EXPECT_EQ(rows[3], "  #  #  #  1  #  2  #  #  T  #  #  #  #  #  #");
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
    const std::string legend = text.substr(text.find("\n\n") + 2);
    EXPECT_EQ(legend,
              "  1..  machine, by number     T  title board       ^  top of a cabinet\n"
              "  h    chair (a seat)         ~  rim of chairs     t  top of a table\n"
              "  V    vending machine        M  medal machine     $  coin-change machine\n"
              "  @    wall clock             +  railing           ?  marker or meaningless character\n"
              "  .    floor                  #  wall              x  floor the figure cannot reach\n"
              "  *    the figure's start cell (column 7, row 4)\n");
    for (const MapCharacter& m : mapAlphabet()) {
        if (!m.symbol) continue;
        const std::size_t at = legend.find(std::string(" ") + m.symbol + "  ");
        ASSERT_NE(at, std::string::npos) << m.symbol;
        EXPECT_EQ(legend.find(std::string(" ") + m.symbol + "  ", at + 1), std::string::npos) << m.symbol << " twice";
        const std::size_t name = legend.find_first_not_of(' ', at + 2);
        EXPECT_EQ(legend.compare(name, std::string(m.name).size(), m.name), 0) << m.symbol << " is not " << m.name;
    }
}

TEST(HallCheck, JsonGivesTheSameFacts) {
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

}  // namespace
