// The game table that a game list gives: the blocks, the limits, the encodings, and what a
// list that cannot be opened or read does.
#include "hall/game_list.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "hall_support.h"

namespace {

using hall_test::FailingSource;
using hall_test::GeneratedSource;
using hall_test::ChunkedSource;
using hall_test::ScratchDir;

}  // namespace

// GoogleTest looks PrintTo up by argument-dependent lookup, which does not see into an unnamed
// namespace, so this one stands between the two. Without it a failed comparison would print the
// entries as raw bytes.
void PrintTo(const GameEntry& e, std::ostream* os) { *os << "{\"" << e.shortName << "\", \"" << e.title << "\"}"; }

namespace {

// The entries that differ from the preset, by entry number.
using Filled = std::map<int, GameEntry>;

// An entry counts as filled as soon as one field differs from a default GameEntry, so a game whose
// title was never read still shows up by its short name.
Filled filled(const HallState& hall) {
    Filled out;
    // Starts at 0 although lists fill from entry 1: a stray write to entry 0 then breaks every
    // comparison with an expected table.
    for (int n = 0; n < HallState::kGames; ++n)
        if (hall.games[n] != GameEntry{}) out[n] = hall.games[n];
    return out;
}

// Each call reads into a fresh HallState, so nothing carries over between cases. The check is an
// EXPECT because GoogleTest's ASSERT macros return without a value and do not compile in a
// function that gives one back.
Filled read(std::string_view bytes) {
    HallState hall;
    MemorySource source(bytes);
    EXPECT_EQ(readGameList(source, hall), "");
    return filled(hall);
}

// Both ends are included: pairs(4, 5) gives "rom4,Title 4\r\nrom5,Title 5\r\n".
std::string pairs(int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i) s += "rom" + std::to_string(i) + ",Title " + std::to_string(i) + "\r\n";
    return s;
}

// The table that pairs(from, to) should give. The number in the text is also the entry number, so
// the two agree only while the list's first pair is rom1 and none is left out.
Filled entries(int from, int to) {
    Filled f;
    for (int i = from; i <= to; ++i) f[i] = {"rom" + std::to_string(i), "Title " + std::to_string(i)};
    return f;
}

// The table is the complete result: an entry it does not name must still hold the preset.
struct ListCase {
    const char* name;
    std::string bytes;
    Filled table;
};

// Fields pair up across line ends. In "empty fields are stored" the bytes after [GAME] split into
// "", "", "" and "c", hence the entries {"", ""} and {"", "c"}. With an odd count, [END] falls in
// the title's place: it is stored as the title of b, and the [GAME] after it still opens a block,
// since entry 3 is c and not [GAME].
const ListCase kLists[] = {
    {"an empty file", "", {}},
    {"no [GAME]", "gridlee,Gridlee\r\n[END]\r\n", {}},
    {"one block", "[GAME]\r\ngridlee,Gridlee\r\nrobby,Robby Roto\r\n[END]\r\n",
     {{1, {"gridlee", "Gridlee"}}, {2, {"robby", "Robby Roto"}}}},
    {"a second block goes on numbering", "[GAME]\r\n" + pairs(1, 3) + "[END]\r\n[GAME]\r\n" + pairs(4, 5) + "[END]\r\n",
     entries(1, 5)},
    {"fields before and between blocks are ignored",
     "list of games,v2\r\n[GAME]\r\na,A\r\n[END]\r\nnot,a,game,[END]\r\n[GAME]\r\nb,B\r\n[END]\r\ntrailing\r\n",
     {{1, {"a", "A"}}, {2, {"b", "B"}}}},
    {"[GAME] right after [END] starts the next block", "[GAME],a,A,[END],[GAME],b,B,[END]",
     {{1, {"a", "A"}}, {2, {"b", "B"}}}},
    {"an odd field count takes [END] as the last title", "[GAME]\r\na,A\r\nb\r\n[END]\r\n[GAME]\r\nc,C\r\n[END]",
     {{1, {"a", "A"}}, {2, {"b", "[END]"}}, {3, {"c", "C"}}}},
    {"a title [GAME] is just a title", "[GAME],a,[GAME],b,B,[END]", {{1, {"a", "[GAME]"}}, {2, {"b", "B"}}}},
    {"the markers are case-sensitive", "[game]\r\na,A\r\n[END]\r\n[GAME]\r\nb,B\r\n[end]\r\nc,C\r\n[END]",
     {{1, {"b", "B"}}, {2, {"[end]", "c"}}, {3, {"C", "[END]"}}}},
    {"35 pairs fill entries 1 to 30", "[GAME]\r\n" + pairs(1, 35) + "[END]\r\n", entries(1, 30)},
    {"pairs past 30 are read to the end", "[GAME]\r\n" + pairs(1, 32) + "[END]\r\n[GAME]\r\nx,X\r\n[END]", entries(1, 30)},
    {"the last field [GAME] adds nothing", "[GAME]\r\na,A\r\n[END]\r\n[GAME]", {{1, {"a", "A"}}}},
    {"[GAME] and a line end at the end add nothing", "[GAME]\r\na,A\r\n[END]\r\n[GAME]\r\n", {{1, {"a", "A"}}}},
    {"quoted commas", "[GAME]\r\nsupertnk,\"Super Tank, Deluxe\"\r\n[END]", {{1, {"supertnk", "Super Tank, Deluxe"}}}},
    {"the end of the file between name and title", "[GAME]\r\na,A\r\nb", {{1, {"a", "A"}}, {2, {"b", "Machine trouble"}}}},
    {"the end of the file inside a block", "[GAME]\r\na,A\r\n", {{1, {"a", "A"}}}},
    {"empty fields are stored", "[GAME]\r\n,\r\n\r\nc\r\n[END]", {{1, {"", ""}}, {2, {"", "c"}}}},
    {"a title Machine trouble is stored like any other", "[GAME]\r\nx,Machine trouble\r\ny,Y\r\n[END]",
     {{1, {"x", "Machine trouble"}}, {2, {"y", "Y"}}}},
    {"a short name trouble with a real title", "[GAME]\r\ntrouble,Trouble Shooter\r\n[END]",
     {{1, {"trouble", "Trouble Shooter"}}}},
    {"numbers keep their characters", "[GAME]\r\n007,0123\r\n[END]", {{1, {"007", "0123"}}}},
    {"quoted markers are markers", "\"[GAME]\",a,A,\"[END]\",b,B", {{1, {"a", "A"}}}},
    {"a byte order mark before the first [GAME]", "\xEF\xBB\xBF[GAME]\r\na,A\r\n[END]", {{1, {"a", "A"}}}},
};

TEST(GameList, Tables) {
    for (const ListCase& c : kLists) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(c.bytes), c.table);
        HallState hall;
        // Handing out single bytes puts a chunk border inside every marker, every CR LF pair and
        // every quoted field, which the whole-buffer read above never does.
        ChunkedSource trickle(c.bytes);
        EXPECT_EQ(readGameList(trickle, hall), "");
        EXPECT_EQ(filled(hall), c.table) << "one byte at a time";
    }
}

// The list names neither entry 0 nor entry 7, so only a reset of the whole table, entry 0
// included, can clear what was left in them.
TEST(GameList, EveryEntryGetsThePresetBeforeReading) {
    HallState hall;
    hall.games[0] = {"left", "over"};
    hall.games[7] = {"left", "over"};
    MemorySource source("[GAME]\r\na,A\r\n[END]");
    ASSERT_EQ(readGameList(source, hall), "");
    EXPECT_EQ(filled(hall), (Filled{{1, {"a", "A"}}}));
}

// The expected table is in UTF-8 whatever the encoding of the bytes.
struct EncodingCase {
    const char* name;
    std::string bytes;
    Filled table;
};

// The bytes E3 83 begin a three-byte UTF-8 character that never ends, so that list is CP932, where
// the two are the one character 繝. In "soft" the second byte of ソ is 5C, an ASCII backslash, which
// must not be taken for a character of its own. Literals such as "a\xFF" "b" are split because a
// hex escape swallows every hex digit that follows, the b included.
const EncodingCase kEncodings[] = {
    {"UTF-8 titles stay", "[GAME]\r\nrobby,\xE3\x83\xAD\xE3\x83\x93\xE3\x83\xBC\r\n[END]", {{1, {"robby", "ロビー"}}}},
    {"a CP932 list is decoded as CP932", "[GAME]\r\ngame,\x83\x51\x81\x5B\x83\x80\r\nsoft,\x83\x5C\x83\x74\x83\x67\r\n[END]",
     {{1, {"game", "ゲーム"}}, {2, {"soft", "ソフト"}}}},
    {"half-width katakana in CP932", "[GAME]\r\nx,\xBC\xDE\xAE\xB2\r\n[END]", {{1, {"x", "ｼﾞｮｲ"}}}},
    // The only byte that is not UTF-8 comes after the stored fields: the whole file decides.
    {"the whole file decides the encoding", "[GAME]\r\nx,\x83\x51\x81\x5B\x83\x80\r\n[END]\r\n\x83",
     {{1, {"x", "ゲーム"}}}},
    {"bytes valid in neither become U+FFFD", "[GAME]\r\nx,a\xFF" "b\xA0\r\n[END]", {{1, {"x", "a\uFFFDb\uFFFD"}}}},
    {"a character cut by the field's end", "[GAME]\r\nx,ab\x83\r\n[END]", {{1, {"x", "ab\uFFFD"}}}},
    {"a list not valid in UTF-8 is CP932 throughout", "[GAME]\r\nx,\xE3\x83\r\n[END]", {{1, {"x", "繝"}}}},
};

TEST(GameList, Encodings) {
    for (const EncodingCase& c : kEncodings) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(c.bytes), c.table);
        // Characters split between chunks in every way.
        for (std::size_t chunk : {1, 2, 3, 5}) {
            HallState hall;
            ChunkedSource pieces(c.bytes, chunk);
            EXPECT_EQ(readGameList(pieces, hall), "");
            EXPECT_EQ(filled(hall), c.table) << "in chunks of " << chunk;
        }
    }
}

// The title has 15000 bytes. 4096 / 3 is 1365 with one byte over, so a cut at exactly 4096 would
// leave the first byte of a broken character; the text ends at 4095 instead. Short name and title
// are each cut on their own.
TEST(GameList, ALongTitleIsCutAt4KiBBetweenCharacters) {
    std::string title;
    for (int i = 0; i < 5000; ++i) title += "\xE3\x81\x82";  // あ, three bytes each
    const Filled table = read("[GAME]\r\n" + title + "," + title + "\r\n[END]");
    ASSERT_EQ(table.size(), 1u);
    const std::string kept = title.substr(0, 4095);  // 1365 whole characters
    EXPECT_EQ(table.at(1).shortName, kept);
    EXPECT_EQ(table.at(1).title, kept);
}

// The limit counts bytes after conversion. 1365 characters are 4095 bytes of UTF-8 but only 2730
// of the file; a limit on the file's bytes would let 2048 characters through, 6144 bytes once
// converted.
TEST(GameList, ALongCp932TitleIsCutAt4KiBOfUtf8) {
    std::string title;
    for (int i = 0; i < 3000; ++i) title += "\x83\x41";  // ア, two bytes in CP932, three in UTF-8
    const Filled table = read("[GAME]\r\nx," + title + "\r\n[END]");
    std::string expected;
    for (int i = 0; i < 1365; ++i) expected += "ア";
    EXPECT_EQ(table.at(1).title, expected);
}

// The same bytes with a normal end are a valid list, as the case "the end of the file inside a
// block" shows. Only the source's error tells the two apart, since a failed read also returns 0
// bytes.
TEST(GameList, AReadErrorIsReported) {
    HallState hall;
    FailingSource failing("[GAME]\r\na,A\r\n");
    EXPECT_EQ(readGameList(failing, hall), "Input/output error");
}

TEST(GameList, ReadingStopsOnceTheTableIsFull) {
    // Whatever follows the 30th game is never read: here, a disk that fails.
    std::string games = "[GAME]\r\n";
    for (int n = 1; n <= 30; ++n) games += "rom" + std::to_string(n) + ",Game " + std::to_string(n) + "\r\n";
    // FailingSource keeps a view and no copy, so the string must outlive it unchanged. It fails on
    // the first read after its last byte, so an empty error below proves that no such read was
    // made.
    FailingSource failing(games);
    HallState hall;
    EXPECT_EQ(readGameList(failing, hall), "");
    EXPECT_EQ(hall.games[1], (GameEntry{"rom1", "Game 1"}));
    EXPECT_EQ(hall.games[30], (GameEntry{"rom30", "Game 30"}));
}

// On Linux ru_maxrss is in KiB and is the highest value since the process began. It never falls,
// so only the difference between two calls says something about the code between them.
long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(GameList, AHugeListWithOneHugeFieldIsNotHeldWhole) {
    // 64 MB, twice what the reader may take at its peak: a block whose second title never ends.
    const std::string head = "[GAME]\r\na,A\r\nb,\"";
    // The bytes are computed on demand, so the source adds nothing to the measured memory. The
    // lambda holds head by reference, so head must outlive it. The quote that head opens is never
    // closed, which makes all the rest one field.
    GeneratedSource huge(std::uint64_t(64) << 20,
                         [&head](std::uint64_t i) { return i < head.size() ? head[i] : char('a' + i % 26); });
    const long before = peakResidentKiB();
    HallState hall;
    ASSERT_EQ(readGameList(huge, hall), "");
    EXPECT_LT(peakResidentKiB() - before, 32 * 1024) << "KiB more at the peak";
    EXPECT_EQ(hall.games[1], (GameEntry{"a", "A"}));
    EXPECT_EQ(hall.games[2].shortName, "b");
    // Letters take one byte each, so the cut falls exactly on the limit, unlike with three-byte
    // characters.
    EXPECT_EQ(hall.games[2].title.size(), game_list::kTitleBytes);
}

// GoogleTest builds a new fixture for each test, so every one starts with its own folder and a
// table of presets.
class GameListFile : public ::testing::Test {
protected:
    ScratchDir dir;
    HallState hall;
};

TEST_F(GameListFile, ReadsTheNamedFile) {
    const std::string path = dir.write("KELDORA.dat", "[GAME]\r\ngridlee,Gridlee\r\n[END]\r\n");
    EXPECT_EQ(loadGameList(hall, path).error, "");
    EXPECT_EQ(filled(hall), (Filled{{1, {"gridlee", "Gridlee"}}}));
}

TEST_F(GameListFile, AnEmptyFileKeepsThePresets) {
    const std::string path = dir.write("KELDORA.dat", "");
    EXPECT_EQ(loadGameList(hall, path).error, "");
    EXPECT_EQ(filled(hall), Filled{});
}

// On Linux a folder can be opened for reading and only the read fails, yet the message expected
// here is the one for a failed open. The cases share one hall, which each must leave at the
// presets.
TEST_F(GameListFile, AFileThatCannotBeOpenedIsAnErrorNamingItAndTheReason) {
    std::filesystem::create_directory(dir.file("folder"));
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {dir.file("missing.dat"), "No such file or directory"},
        {dir.file("folder"), "Is a directory"},
    };
    for (const auto& c : cases) {
        const GameListOutcome outcome = loadGameList(hall, c.path);
        EXPECT_EQ(outcome.error, c.path + ": the game list cannot be opened: " + c.reason);
        EXPECT_EQ(filled(hall), Filled{});
    }
}

TEST_F(GameListFile, OnlyARegularFileIsReadAndNothingElseIsWaitedFor) {
    // A FIFO whose writer stays would keep a reader waiting, and a device may never end.
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for reading and writing does not wait for another end on Linux, and while
    // this descriptor is open a reader would never see the end of the file.
    const int writer = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    const hall_test::ListeningSocket socket(dir.file("socket"));
    // The link must be followed: the reason expected is that of the device behind it.
    std::filesystem::create_symlink("/dev/zero", dir.file("zero"));
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {dir.file("zero"), "it is a device, not a file"},
        {fifo, "it is a FIFO, not a file"},
        {dir.file("socket"), "it is a socket, not a file"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(loadGameList(hall, c.path).error, c.path + ": the game list cannot be opened: " + c.reason);
        EXPECT_EQ(filled(hall), Filled{});
    }
    ::close(writer);
}

TEST_F(GameListFile, AFileWithoutReadPermissionIsAnError) {
    if (hall_test::runningAsRoot()) GTEST_SKIP() << "permissions do not bind root";
    const std::string path = dir.write("KELDORA.dat", "[GAME],a,A,[END]");
    // Clears every permission bit of the file. Deleting it needs rights on the folder only, so the
    // scratch folder can still be removed.
    std::filesystem::permissions(path, std::filesystem::perms::none);
    EXPECT_EQ(loadGameList(hall, path).error, path + ": the game list cannot be opened: Permission denied");
}

// This file opens and counts as a regular one, but reading starts at address 0, which is not
// mapped, and fails. The message therefore says "read", not "opened".
TEST_F(GameListFile, AReadErrorAfterTheOpenIsAnError) {
    EXPECT_EQ(loadGameList(hall, "/proc/self/mem").error, "/proc/self/mem: the game list cannot be read: Input/output error");
}

}  // namespace
