#include "platform/launch_log_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>

#include <gmock/gmock.h>

#include "support/files.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

TEST(LaunchLogFile, ItsPathFollowsTheBaseDirectoryRules) {
    struct Case {
        const char* stateHome;
        const char* home;
        const char* expected;
    };
    for (const Case& c : {
             Case{"/s", "/h", "/s/keldora/last-game.log"},
             Case{nullptr, "/h", "/h/.local/state/keldora/last-game.log"},
             Case{"", "/h", "/h/.local/state/keldora/last-game.log"},
             Case{"relative/state", "/h", "/h/.local/state/keldora/last-game.log"},
             Case{nullptr, nullptr, ""},
             Case{nullptr, "", ""},
         })
        EXPECT_EQ(platform::launchLogPath(c.stateHome, c.home).string(), c.expected)
            << (c.stateHome ? c.stateHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

TEST(LaunchLogFile, IsReplacedWholeAndNeverWrittenThroughAPlantedLink) {
    const kit::ScratchDir scratch("keldora-log");
    const fs::path root = scratch.path();
    kit::writeFile((root / "victim.txt").string(), "mine", 0600);

    // Made with its folders, then replaced.
    const fs::path log = root / "state/keldora/last-game.log";
    ASSERT_EQ(platform::writeLaunchLog(log, "first\n"), "");
    ASSERT_EQ(platform::writeLaunchLog(log, "second\n"), "");
    EXPECT_EQ(kit::slurp(log.string()), "second\n");
    struct stat status {};
    ASSERT_EQ(::stat(log.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(std::distance(fs::directory_iterator(log.parent_path()), fs::directory_iterator()), 1)
        << "no temporary file is left";

    // A link at the log's name is replaced, not followed.
    fs::remove(log);
    fs::create_symlink(root / "victim.txt", log);
    ASSERT_EQ(platform::writeLaunchLog(log, "third\n"), "");
    EXPECT_FALSE(fs::is_symlink(log));
    EXPECT_EQ(kit::slurp(log.string()), "third\n");
    EXPECT_EQ(kit::slurp((root / "victim.txt").string()), "mine");

    // A link at the log's folder (the user keeps the state elsewhere) is followed.
    fs::create_directory(root / "elsewhere");
    fs::create_directories(root / "state2");
    fs::create_directory_symlink(root / "elsewhere", root / "state2/keldora");
    ASSERT_EQ(platform::writeLaunchLog(root / "state2/keldora/last-game.log", "x\n"), "");
    EXPECT_EQ(kit::slurp((root / "elsewhere/last-game.log").string()), "x\n");

    // One that leads nowhere, or to a file: nothing is written, and the reason says so.
    struct Case {
        const char* name;
        fs::path target;
        std::string why;
    };
    for (const Case& c : {Case{"nowhere", root / "gone", "which is not there"},
                          Case{"to a file", root / "victim.txt", "which is not a folder"}}) {
        const fs::path folder = root / "state3" / c.name / "keldora";
        fs::create_directories(folder.parent_path());
        fs::create_symlink(c.target, folder);
        EXPECT_EQ(platform::writeLaunchLog(folder / "last-game.log", "x\n"),
                  "cannot open the folder " + folder.string() + ": it is a symbolic link to " + c.target.string() + ", " + c.why)
            << c.name;
    }
    EXPECT_FALSE(fs::exists(root / "gone"));
    EXPECT_EQ(kit::slurp((root / "victim.txt").string()), "mine");
}

TEST(LaunchLogFile, TimesAreUtcToTheSecond) {
    EXPECT_EQ(platform::logTime(std::chrono::system_clock::from_time_t(1797476645)), "2026-12-17T03:04:05Z");
}

}  // namespace
