#include "panel/error_output_tail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string tailOf(const std::vector<std::string>& pieces) {
    ErrorOutputTail tail;
    for (const std::string& piece : pieces) tail.add(piece);
    return tail.text();
}

std::string numberedLines(int from, int to) {
    std::string text;
    for (int i = from; i <= to; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

TEST(ErrorOutputTail, KeepsTheLastTenLinesAndAtMostTwoKilobytes) {
    struct Case {
        const char* what;
        std::vector<std::string> pieces;
        std::string expected;
    };
    const std::string longLine(3000, 'x');
    const std::vector<Case> cases{
        {"nothing", {}, ""},
        {"the emulator's message", {"Fatal error: Required files are missing, the machine cannot be run.\n"},
         "Fatal error: Required files are missing, the machine cannot be run."},
        {"twelve lines in one piece", {numberedLines(1, 12)}, numberedLines(3, 12).substr(0, numberedLines(3, 12).size() - 1)},
        {"twelve lines a piece at a time, the last without its newline",
         {numberedLines(1, 6), numberedLines(7, 11), "line ", "12"},
         numberedLines(3, 11) + "line 12"},
        {"a line longer than the limit keeps its end", {"head\n" + longLine + "\n"}, std::string(2047, 'x')},
        {"blank lines at either end", {"\n\n", "middle\n\n\n"}, "middle"},
    };
    for (const Case& c : cases) EXPECT_EQ(tailOf(c.pieces), c.expected) << c.what;
}

TEST(ErrorOutputTail, ShowsUntrustedBytesAsPrintableUtf8) {
    struct Case {
        const char* what;
        std::vector<std::string> pieces;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"escape sequences and a carriage return", {"\x1b[31mred\x1b[0m\r\n"}, "[31mred[0m"},
        {"a tab and a bell", {"a\tb\a\n"}, "a b"},
        {"C1 controls", {"a\xc2\x9b" "b\n"}, "ab"},
        {"a character split between pieces", {"caf\xc3", "\xa9\n"}, "caf\xc3\xa9"},
        {"an invalid byte and an overlong slash", {"a\xff" "b\xc0\xaf" "c\n"},
         "a\xef\xbf\xbd" "b\xef\xbf\xbd\xef\xbf\xbd" "c"},
        {"a lone surrogate", {"\xed\xa0\x80\n"}, "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"a character cut at the front by the byte limit",
         {std::string("\xc3\xa9") + std::string(2047, 'y')}, std::string(2047, 'y')},
    };
    for (const Case& c : cases) EXPECT_EQ(tailOf(c.pieces), c.expected) << c.what;
}

}  // namespace
