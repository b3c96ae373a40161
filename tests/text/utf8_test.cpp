// The one UTF-8 decoder: well-formed sequences of one to four bytes, and every way bytes can
// fail to be one (overlong forms, surrogates, past U+10FFFF, cut short, stray continuation).
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of the table: the bytes handed to the functions and the answers expected of them. A row
// holds either exactly one whole character or bytes that begin with a bad one, since the test
// expects U+FFFD first from any row that is not one whole character.
struct Case {
    const char* what;
    std::string bytes;
    int length;          // sequenceLength: 1 to 4, 0 cut short, -1 no character
    char32_t codePoint;  // decode's; U+FFFD for anything not whole and well-formed
    // Not the step decode takes: the surrogate ED A0 80 counts as 3 here yet decodes as three
    // single bytes, while E3 81, cut short, counts as 1.
    std::size_t shown;   // shownLength
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// a failure then names the row instead of dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class Utf8Decoding : public ::testing::TestWithParam<Case> {};

TEST_P(Utf8Decoding, LengthCodePointAndValidity) {
    const Case& c = GetParam();
    EXPECT_EQ(utf8::sequenceLength(c.bytes), c.length);
    const utf8::Character decoded = utf8::decode(c.bytes);
    EXPECT_EQ(decoded.codePoint, c.codePoint);
    // Where sequenceLength gives 0 or -1, decode still reports 1, so a loop that steps by it moves
    // on.
    EXPECT_EQ(decoded.length, c.length > 0 ? std::size_t(c.length) : 1u);
    EXPECT_EQ(utf8::shownLength(c.bytes), c.shown);
    const bool whole = c.length > 0 && std::size_t(c.length) == c.bytes.size();
    EXPECT_EQ(utf8::isValid(c.bytes), whole);
    const std::u32string points = utf8::codePoints(c.bytes);
    if (whole) {
        EXPECT_EQ(points, std::u32string(1, c.codePoint));
        EXPECT_EQ(utf8::encode(c.codePoint), c.bytes);
    } else {
        // Each byte that begins no character stands alone as U+FFFD; the rest goes on.
        ASSERT_FALSE(points.empty());
        EXPECT_EQ(points.front(), utf8::kReplacement);
        // The counts agree because no malformed row has a whole multi-byte character further on:
        // C3 41 gives U+FFFD and 'A', two points for two bytes.
        EXPECT_EQ(points.size(), c.bytes.size());
    }
}

// The rows sit on both sides of each limit, as ED 9F BF (U+D7FF) and ED A0 80 (the first
// surrogate). NUL is built with a count because a plain literal would end at it, and "\xC3" "A" is
// split because the hex escape would otherwise take in the A.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Decoding,
    ::testing::Values(
        Case{"ASCII", "A", 1, U'A', 1}, Case{"NUL", std::string(1, '\0'), 1, 0, 1}, Case{"DEL", "\x7F", 1, 0x7F, 1},
        Case{"two bytes, lowest", "\xC2\x80", 2, 0x80, 2}, Case{"two bytes, highest", "\xDF\xBF", 2, 0x7FF, 2},
        Case{"three bytes, lowest", "\xE0\xA0\x80", 3, 0x800, 3},
        Case{"three bytes, below the surrogates", "\xED\x9F\xBF", 3, 0xD7FF, 3},
        Case{"three bytes, above the surrogates", "\xEE\x80\x80", 3, 0xE000, 3},
        Case{"three bytes, highest", "\xEF\xBF\xBF", 3, 0xFFFF, 3},
        Case{"four bytes, lowest", "\xF0\x90\x80\x80", 4, 0x10000, 4},
        Case{"four bytes, highest", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF, 4},
        Case{"overlong two bytes (NUL)", "\xC0\x80", -1, utf8::kReplacement, 2},
        Case{"overlong two bytes (DEL)", "\xC1\xBF", -1, utf8::kReplacement, 2},
        Case{"overlong three bytes (NUL)", "\xE0\x80\x80", -1, utf8::kReplacement, 3},
        Case{"overlong three bytes (U+07FF)", "\xE0\x9F\xBF", -1, utf8::kReplacement, 3},
        Case{"overlong four bytes (NUL)", "\xF0\x80\x80\x80", -1, utf8::kReplacement, 4},
        Case{"overlong four bytes (U+FFFF)", "\xF0\x8F\xBF\xBF", -1, utf8::kReplacement, 4},
        Case{"first surrogate", "\xED\xA0\x80", -1, utf8::kReplacement, 3},
        Case{"last surrogate", "\xED\xBF\xBF", -1, utf8::kReplacement, 3},
        Case{"U+110000", "\xF4\x90\x80\x80", -1, utf8::kReplacement, 4},
        Case{"lead F5", "\xF5\x80\x80\x80", -1, utf8::kReplacement, 4},
        Case{"old five-byte form", "\xF8\x88\x80\x80\x80", -1, utf8::kReplacement, 1},
        Case{"old six-byte form", "\xFC\x84\x80\x80\x80\x80", -1, utf8::kReplacement, 1},
        Case{"byte FF", "\xFF", -1, utf8::kReplacement, 1},
        Case{"two bytes cut short", "\xC3", 0, utf8::kReplacement, 1},
        Case{"three bytes cut short", "\xE3\x81", 0, utf8::kReplacement, 1},
        Case{"four bytes cut short", "\xF0\x9F\x8E", 0, utf8::kReplacement, 1},
        Case{"lead followed by no continuation", "\xC3" "A", -1, utf8::kReplacement, 1},
        Case{"three bytes broken after two", "\xE3\x81" "A", -1, utf8::kReplacement, 1},
        Case{"stray continuation 80", "\x80", -1, utf8::kReplacement, 1},
        Case{"stray continuation BF", "\xBF", -1, utf8::kReplacement, 1}));

// A bad sequence inside good text costs one U+FFFD a byte: C0 80 gives two, and the b after it is
// still read.
TEST(Utf8, TextDecodesCharacterByCharacterAndGoesOnAfterABadByte) {
    EXPECT_EQ(utf8::codePoints("a\xC3\xA9\xE3\x81\x82\xF0\x9F\x8E\xAE"), (std::u32string{U'a', 0xE9, 0x3042, 0x1F3AE}));
    EXPECT_EQ(utf8::codePoints("a\xC0\x80" "b"), (std::u32string{U'a', 0xFFFD, 0xFFFD, U'b'}));
    EXPECT_TRUE(utf8::isValid(""));
    EXPECT_FALSE(utf8::isValid("abc\xED\xA0\x80"));
}

// The first surrogate and the first value past U+10FFFF both come out as EF BF BD, the encoding of
// U+FFFD.
TEST(Utf8, OnlyScalarValuesAreEncoded) {
    EXPECT_EQ(utf8::encode(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(utf8::encode(0x110000), "\xEF\xBF\xBD");
}

}  // namespace
