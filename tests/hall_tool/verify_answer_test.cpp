// What Debian's mame 0.251 printed for -verifyroms (both streams, standard output first), and
// the words each set asked about is left out with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hall_tool/verify_answer.h"

namespace {

// One question to the emulator: the sets asked about, the lines it printed in the order they are
// taken, and the exact reason expected for each set.
struct Case {
    const char* name;
    std::vector<std::string> sets;
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, std::string>> whyNot;  // set: "" when good
};

TEST(VerifyAnswer, EachSetInTheEmulatorsOwnWords) {
    const std::string unzip = "unzip: /home/p/roms/pacman.zip couldn't find ECD";
    // A bad set's reason starts with the verdict on it, and other lines about it follow in
    // parentheses even if they came first; unzip's complaint, printed twice, is quoted once. Among
    // the several, dkong has no verdict, so unzip's line stands alone, while galaga, named
    // nowhere, gets the closing count quoted. For pong, "best available" is good enough.
    const Case cases[] = {
        {"one set not found, on standard error alone", {"galaga"}, {"romset \"galaga\" not found!"},
         {{"galaga", "romset \"galaga\" not found!"}}},
        {"one broken archive", {"pacman"}, {unzip, unzip, "romset \"pacman\" not found!"},
         {{"pacman", "romset \"pacman\" not found! (" + unzip + ")"}}},
        {"several, one of them broken and one named nowhere",
         {"pong", "pacman", "galaga", "dkong"},
         {"pacman      : pacman.6f (4096 bytes) - NOT FOUND", "romset pacman [puckman] is bad", "romset pong is best available",
          "unzip: /home/p/roms/dkong.zip couldn't find ECD", "2 romsets found, 1 were OK."},
         {{"pong", ""},
          {"pacman", "romset pacman [puckman] is bad (pacman      : pacman.6f (4096 bytes) - NOT FOUND)"},
          {"galaga", "the emulator names only the sets it finds, and said \"2 romsets found, 1 were OK.\""},
          {"dkong", "unzip: /home/p/roms/dkong.zip couldn't find ECD"}}},
        {"a file of a set in a folder", {"dezaemon", "pong"}, {"error reading /roms/dezaemon/dz.bin: Input/output error"},
         {{"dezaemon", "error reading /roms/dezaemon/dz.bin: Input/output error"},
          {"pong", "the emulator said nothing of it"}}},
        {"nothing at all", {"pong"}, {}, {{"pong", "the emulator said nothing of it"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh answer, as it gathers what it takes. All the lines go in before
        // the first question, because a verdict can come after its details.
        hall_tool::VerifyAnswer answer(c.sets);
        for (const std::string& line : c.lines) answer.take(line);
        for (const auto& [set, why] : c.whyNot) {
            EXPECT_EQ(answer.good(set), why.empty()) << set;
            if (!why.empty()) {
                EXPECT_EQ(answer.whyNot(set), why) << set;
            }
        }
    }
}

}  // namespace
