// Reading the map's first line: where it ends, how its bytes become cells, and that a huge
// map is not read beyond what the hall uses.
#include "hall/map_line.h"

#include <gtest/gtest.h>

#include "hall_support.h"

namespace {

using hall_test::FailingSource;
using hall_test::GeneratedSource;
using hall_test::ChunkedSource;

// Each char32_t of the expected line is one cell, however many bytes it took in the file.
struct LineCase {
    const char* name;
    std::string bytes;
    std::u32string line;
};

// The bytes E3 81 are the start of a three-byte UTF-8 character. Cut short by a carriage return,
// an A or the end of the file, they make the line invalid, and CP932 reads the pair as U+7E3A. The
// NUL case passes its length, because a string built from a plain literal would stop at the NUL.
const LineCase kLines[] = {
    {"ends at the carriage return", "!#?\r\n=KM", U"!#?"},
    {"the line feed after it is no part of it", "ab\r\ncd\r\n", U"ab"},
    {"a lone carriage return ends it too", "ab\rcd", U"ab"},
    {"line feeds alone are characters", "ab\ncd\n", U"ab\ncd\n"},
    {"a line feed before the carriage return stays", "ab\n\rcd", U"ab\n"},
    {"no line end: the whole file", "abc", U"abc"},
    {"an empty file", "", U""},
    {"a file beginning with a carriage return", "\r\n!#?", U""},
    {"the 180 characters used, no more", std::string(200, '#'), std::u32string(180, U'#')},
    {"a multi-byte character is one cell", "a\xE3\x81\x82" "b", U"a\u3042b"},
    {"an invalid byte is one cell", "a\xFF" "b", U"a\uFFFDb"},
    {"a line not valid in the locale's encoding is read as CP932", "\x82\xA0!", U"\u3042!"},
    {"so is a broken sequence", "\xE3\x81" "A", U"\u7E3AA"},
    {"a sequence cut by the carriage return", "a\xE3\x81\rb", U"a\u7E3A"},
    {"a sequence cut by the end of the file", "a\xE3\x81", U"a\u7E3A"},
    {"a CP932 character cut by the end of the file", "!\x82\xA0\x82", U"!\u3042\uFFFD"},
    {"only the bytes the hall uses are judged", std::string(180, '#') + "\x82\xA0", std::u32string(180, U'#')},
    {"180 CP932 characters", [] {
         // 200 characters are 20 more than the hall uses, so the cut must count characters and not
         // bytes: 180 of these are 360 bytes, and 540 in the UTF-8 case below.
         std::string s;
         for (int i = 0; i < 200; ++i) s += "\x82\xA0";
         return s;
     }(),
     std::u32string(180, U'\u3042')},
    {"a NUL is a character", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    {"a UTF-8 byte order mark is skipped", "\xEF\xBB\xBF!#", U"!#"},
    {"only at the very start", "!\xEF\xBB\xBF", U"!\uFEFF"},
    {"180 multi-byte characters", [] {
         std::string s;
         for (int i = 0; i < 200; ++i) s += "\xE3\x81\x82";
         return s;
     }(),
     std::u32string(180, U'\u3042')},
};

TEST(MapLine, EndsAndCharacters) {
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.name);
        MemorySource whole(c.bytes);
        const MapLine read = readMapLine(whole);
        EXPECT_EQ(read.characters, c.line);
        EXPECT_EQ(read.error, "");
        // The same when every byte comes on its own.
        ChunkedSource trickle(c.bytes);
        EXPECT_EQ(readMapLine(trickle).characters, c.line);
    }
}

// 180 characters of at most four bytes are 720 bytes, so the bound of 1024 leaves room for reading
// a little ahead, but not for reading on in search of a line end.
TEST(MapLine, AMapWithoutLineBreakIsReadOnlyAsFarAsTheHallNeeds) {
    // 64 MB of machines and no line end.
    GeneratedSource huge(std::uint64_t(64) << 20, [](std::uint64_t) { return '#'; });
    const MapLine read = readMapLine(huge);
    EXPECT_EQ(read.characters, std::u32string(180, U'#'));
    EXPECT_LE(huge.handedOut, 1024u);
}

// FF is valid in neither encoding, so each byte becomes a cell of its own. Falling back to CP932
// must not lead to reading further than a valid line does.
TEST(MapLine, InvalidBytesAreReadOnlyAsFarAsTheHallNeeds) {
    GeneratedSource huge(std::uint64_t(64) << 20, [](std::uint64_t) { return '\xFF'; });
    const MapLine read = readMapLine(huge);
    EXPECT_EQ(read.characters, std::u32string(180, U'\uFFFD'));
    EXPECT_LE(huge.handedOut, 1024u);
}

// None of the three beginnings has a carriage return or reaches 180 characters, so the line is
// still open when the read fails, even before its first byte.
TEST(MapLine, AReadErrorIsReported) {
    for (const char* before : {"", "!#?", "!#?=KM"}) {
        FailingSource failing(before);
        const MapLine read = readMapLine(failing);
        EXPECT_EQ(read.error, "Input/output error") << before;
    }
}

// The carriage return is the third byte. The source hands out all four bytes before it fails, so
// an empty error means that no further read was asked for.
TEST(MapLine, NoReadErrorOnceTheLineIsIn) {
    // The line ends before the failing part: the rest of the file is never read.
    FailingSource failing("!#\r\n");
    const MapLine read = readMapLine(failing);
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.characters, U"!#");
}

}  // namespace
