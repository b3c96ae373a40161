// Where the user's controller mappings are, and which of their lines are for this platform.
#include "input/controller_mappings.h"

#include <gtest/gtest.h>

namespace {

// An absolute configHome wins; when null, empty or relative it is passed over for .config under
// home. With no home either, the path is empty.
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

// Line numbers start at 1 and count comments, blank lines and dropped lines too, so the three kept
// are 3, 6 and 8. Spaces and the carriage return at a line's ends are cut off. The platform must
// match whole, which drops Linuxish. The form of a line is not checked at this step, so the last
// one is kept, even without a newline.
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
    // A wrong count ends the test here, before the lines are indexed.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].text, "03000000aaaa,Pad One,a:b0,b:b1,platform:Linux,");
    EXPECT_EQ(lines[1].number, 6);
    EXPECT_EQ(lines[1].text, "03000000cccc,Pad Three,a:b1,b:b0,");
    EXPECT_EQ(lines[2].number, 8);
    EXPECT_EQ(lines[2].text, "not a mapping at all");
    EXPECT_TRUE(mappingLines("", "Linux").empty());
}

TEST(ControllerMappings, ADeviceFindsItsLineByItsGuid) {
    const std::string text =
        "030000004b4400000101000000000000,Old,a:b0,\n"
        "030000004b4400000101000000000000,New,a:b1,\n"      // takes the old one's place
        "030000004b4400000202000001000000,Version one,a:b0,\n"
        "030000004b4400000202000002000000,Version two,a:b0,\n"
        "xinput,Every XInput pad,a:b0,\n"
        "030000004b4400000303000000000000,No bindings\n"
        "0300004b44,Short,a:b0,\n";
    // The lines passed in are a temporary, so the index has to hold them itself for the pointers
    // from linesFor to stay valid.
    const MappingIndex index(mappingLines(text, "Linux"));
    struct Case {
        const char* device;
        std::vector<std::string> names;
    };
    // Version 0200 has a line of its own and gets that alone; 0900 has none, so it gets the lines
    // of both other versions, in file order.
    const Case cases[] = {
        {"030000004b4400000101000000000000", {"New"}},
        {"0300abcd4b4400000101000000000000", {"New"}},  // the name's CRC in the device's GUID
        {"030000004b4400000202000002000000", {"Version two"}},
        {"030000004b4400000202000009000000", {"Version one", "Version two"}},  // SDL chooses
        {"030000004b4400000909000000000000", {}},
        {"not a guid", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        // The GUID's 32 digits and a comma fill places 0 to 32, so the name starts at 33 and runs
        // to the next comma; for New that is at 36, giving 3 letters.
        for (const MappingLine* line : index.linesFor(c.device)) names.push_back(line->text.substr(33, line->text.find(',', 33) - 33));
        EXPECT_EQ(names, c.names) << c.device;
    }
    // The xinput line has no GUID but is set apart, not refused, and linesFor gave it to none of
    // the devices above.
    ASSERT_EQ(index.general().size(), 1u);
    EXPECT_EQ(index.general()[0].number, 5);
    ASSERT_EQ(index.refused().size(), 2u);
    EXPECT_EQ(index.refused()[0].first.number, 6);
    EXPECT_EQ(index.refused()[1].first.number, 7);
    EXPECT_EQ(index.refused()[1].second, "the GUID is not 32 hexadecimal digits");
}

}  // namespace
