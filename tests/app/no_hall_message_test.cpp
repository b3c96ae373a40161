// Start-up's message outside a hall: a folder with no game list at all gets the folder's name
// and the ways to a hall; any other game list fault keeps its own message.
#include "app/no_hall_message.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/files.h"

namespace fs = std::filesystem;

namespace {

const std::string kMissing = "KELDORA.dat: the game list cannot be opened: No such file or directory";

}  // namespace

TEST(NoHallMessage, AFolderWithoutAGameListIsNamedWithTheWaysToAHall) {
    const kit::ScratchDir folder("keldora no hall");  // a blank in the name, kept as it is
    folder.write("KELDORA.MAP", "!");                  // a map alone is no hall
    const std::string message = startUpMessage(kMissing, folder.path());
    EXPECT_EQ(message.rfind(kMissing + ". There is no hall in " + folder.path() + ": ", 0), 0u) << message;
    for (const char* way : {"-C DIR", "keldora --user-hall", "keldora-hall new DIR --emulator mame"})
        EXPECT_NE(message.find(way), std::string::npos) << way << " missing from: " << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line on standard error: " << message;
}

// The user's own hall is made whole by the first start: a folder of it without a game list was
// left half-made, and the way out is to move it aside (not the command just run).
TEST(NoHallMessage, AHalfMadeUserHallIsToBeMovedAside) {
    const kit::ScratchDir folder("keldora half made");
    folder.write("KELDORA.MAP", "!");
    const std::string message = startUpMessage(kMissing, folder.path(), true);
    EXPECT_EQ(message.rfind(kMissing + ". Your own hall in " + folder.path() + " is not whole", 0), 0u) << message;
    EXPECT_NE(message.find("move that folder aside (for instance to " + folder.path() + ".old)"),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find("open your own hall"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

TEST(NoHallMessage, AGameListThatIsThereButFaultyKeepsItsOwnMessage) {
    const struct {
        const char* name;
        void (*make)(const kit::ScratchDir&);
    } cases[] = {
        {"a file", [](const kit::ScratchDir& d) { d.write("KELDORA.dat", "[GAME],a,A,[END]"); }},
        {"a folder", [](const kit::ScratchDir& d) { fs::create_directory(d.file("KELDORA.dat")); }},
        {"a broken link", [](const kit::ScratchDir& d) { fs::create_symlink("gone", d.file("KELDORA.dat")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const kit::ScratchDir folder("keldora-hall");
        c.make(folder);
        EXPECT_EQ(startUpMessage("the fault", folder.path()), "the fault");
    }
}

TEST(NoHallMessage, AFolderThatCannotBeToldIsTheWorkingDirectory) {
    const kit::ScratchDir folder("keldora-elsewhere");
    const fs::path before = fs::current_path();
    fs::current_path(folder.path());  // no KELDORA.dat here
    const std::string message = startUpMessage(kMissing, fs::path());
    const fs::path working = folderFromRoot(HallFolder{});
    const fs::path inside = folderFromRoot(HallFolder{"./inner/.."});
    fs::current_path(before);
    EXPECT_TRUE(fs::equivalent(working, folder.path())) << working;
    EXPECT_TRUE(inside.empty()) << "no such folder: " << inside;
    EXPECT_EQ(folderFromRoot(HallFolder{folder.path() + "/."}), working);
    EXPECT_EQ(message.rfind(kMissing + ". There is no hall in the working directory: ", 0), 0u) << message;
}
