// Where the user's controller mappings are, and which of their lines are for this platform.
#include "input/controller_mappings.h"

#include <gtest/gtest.h>

namespace {

TEST(ControllerMappings, TheFileIsInTheUsersConfigFolder) {
    struct Case {
        const char* configHome;
        const char* home;
        const char* file;
    };
    const Case cases[] = {
        {"/cfg", "/home/u", "/cfg/keldora/gamecontrollerdb.txt"},
        {nullptr, "/home/u", "/home/u/.config/keldora/gamecontrollerdb.txt"},
        {"", "/home/u", "/home/u/.config/keldora/gamecontrollerdb.txt"},
        {"relative/cfg", "/home/u", "/home/u/.config/keldora/gamecontrollerdb.txt"},
        {nullptr, nullptr, ""},
        {"relative", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(controllerMappingsFile(c.configHome, c.home).string(), c.file)
            << (c.configHome ? c.configHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

TEST(ControllerMappings, LinesForThisPlatformOrNoneAreKept) {
    const std::string text =
        "# a comment\n"
        "\n"
        "03000000aaaa,Pad One,a:b0,b:b1,platform:Linux,\r\n"
        "03000000bbbb,Pad Two,a:b0,platform:Windows,\n"
        "   \t\n"
        "  03000000cccc,Pad Three,a:b1,b:b0,  \n"
        "03000000dddd,Pad Four,platform:Linuxish,a:b0,\n"
        "not a mapping at all";
    const std::vector<MappingLine> lines = mappingLines(text, "Linux");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].text, "03000000aaaa,Pad One,a:b0,b:b1,platform:Linux,");
    EXPECT_EQ(lines[1].number, 6);
    EXPECT_EQ(lines[1].text, "03000000cccc,Pad Three,a:b1,b:b0,");
    EXPECT_EQ(lines[2].number, 8);
    EXPECT_EQ(lines[2].text, "not a mapping at all");
    EXPECT_TRUE(mappingLines("", "Linux").empty());
}

}  // namespace
