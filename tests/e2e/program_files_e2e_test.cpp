// The real program with a hall map or game list that cannot be opened or read: an empty hall
// and a running program, or a message naming the file and no start-up. Needs a display
// (scripts/with-display.sh); skipped without one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "support/hall_run.h"

namespace {

using namespace std::chrono_literals;
using kit::json;
using kit::ScratchDir;

const std::string kGameList = "[GAME]\r\ngridlee,Gridlee\r\n[END]\r\n";

// keldora started in a hall folder with `gameList` that `make` fills further, in a process
// group of its own (so nothing it starts is left behind).
struct Program : kit::HallRun {
    explicit Program(void (*make)(const ScratchDir&), std::optional<std::string> gameList = std::nullopt)
        : kit::HallRun(KELDORA_BINARY, kit::HallFiles{.gameList = gameList, .recordingEmulator = false, .prepare = make},
                       kit::RunOptions{.ownProcessGroup = true}) {}

    // The start record, once written.
    std::optional<json> start(std::chrono::milliseconds timeout = 15s) {
        return waitFor([](const json& j) { return j["ev"] == "start"; }, timeout);
    }
};

// A FIFO with a writer kept open for the rest of the test program: a reader would wait for
// more for ever.
void fifoWithWriter(const std::string& path) {
    static std::vector<int> writers;
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    writers.push_back(::open(path.c_str(), O_RDWR | O_CLOEXEC));
}

class ProgramFiles : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under scripts/with-display.sh";
    }
};

TEST_F(ProgramFiles, AMapThatCannotBeOpenedGivesAnEmptyHallAndTheProgramRuns) {
    const auto makeMap = {
        +[](const ScratchDir&) {},                                                           // missing
        +[](const ScratchDir& d) { std::filesystem::create_directory(d.file("KELDORA.MAP")); },  // a folder
        +[](const ScratchDir& d) { fifoWithWriter(d.file("KELDORA.MAP")); },
    };
    for (auto make : makeMap) {
        Program program(make, kGameList);
        ASSERT_TRUE(program.started());
        const std::optional<json> start = program.start();
        ASSERT_TRUE(start) << program.stderrText();
        for (const json& row : (*start)["hallmap"])
            for (const json& code : row) EXPECT_EQ(code, 0);
        EXPECT_EQ((*start)["tiles"], json::array());
        EXPECT_EQ((*start)["gamelist"][1], json::array({"gridlee", "Gridlee"}));
        // Its exit status is the end-to-end tests' business (a sanitizer build changes it).
        program.stop();
    }
}

struct Failure {
    const char* name;
    void (*make)(const ScratchDir&);
    const char* message;
};

const Failure kFailures[] = {
    {"a map that cannot be read",
     [](const ScratchDir& d) {
         d.write("KELDORA.dat", kGameList);
         std::filesystem::create_symlink("/proc/self/mem", d.file("KELDORA.MAP"));  // fails to read
     },
     "KELDORA.MAP: the hall map cannot be read: Input/output error"},
    {"a missing game list", [](const ScratchDir&) {},
     "KELDORA.dat: the game list cannot be opened: No such file or directory"},
    {"a game list that is a folder",
     [](const ScratchDir& d) { std::filesystem::create_directory(d.file("KELDORA.dat")); },
     "KELDORA.dat: the game list cannot be opened: Is a directory"},
    {"a game list that is a FIFO", [](const ScratchDir& d) { fifoWithWriter(d.file("KELDORA.dat")); },
     "KELDORA.dat: the game list cannot be opened: it is a FIFO, not a file"},
    {"a game list that cannot be read",
     [](const ScratchDir& d) { std::filesystem::create_symlink("/proc/self/mem", d.file("KELDORA.dat")); },
     "KELDORA.dat: the game list cannot be read: Input/output error"},
};

TEST_F(ProgramFiles, AFileThatStopsStartUpIsNamedWithTheReason) {
    for (const Failure& f : kFailures) {
        SCOPED_TRACE(f.name);
        Program program(f.make);
        ASSERT_TRUE(program.started());
        EXPECT_TRUE(program.stderrShows(f.message, 15s)) << program.stderrText();
        // The error window waits for the user; start-up never finished.
        EXPECT_FALSE(program.start(0ms));
    }
}

// A game list that gives no game opens the empty hall, as the list's rules say; where the file
// shows why, one warning line says so.
struct NoGame {
    const char* name;
    std::string list;
    const char* warning;  // "" when none is due
};

const NoGame kNoGames[] = {
    {"no markers at all", "gridlee,Gridlee\r\n", "no [GAME] block, so the hall has no game"},
    {"markers in small letters", "[game]\r\ngridlee,Gridlee\r\n[end]\r\n",
     "\"[game]\" is no marker, [GAME] and [END] count only in capitals"},
    {"UTF-16 with a byte order mark", std::string("\xFF\xFE[\0G\0A\0M\0E\0]\0,\0x\0,\0X\0,\0[\0E\0N\0D\0]\0", 32),
     "saved as UTF-16, so no game is read from it: save it as UTF-8 or CP932 (Shift-JIS)"},
    {"UTF-16 without one", std::string("\0[\0G\0A\0M\0E\0]\0,\0x\0,\0X\0,\0[\0E\0N\0D\0]", 30),
     "saved as UTF-16, so no game is read from it"},
    {"blocks without games", "[GAME]\r\n[END]\r\n", ""},
};

TEST_F(ProgramFiles, AGameListThatGivesNoGameOpensTheEmptyHallWithOneWarningWhereTheFileShowsWhy) {
    for (const NoGame& c : kNoGames) {
        SCOPED_TRACE(c.name);
        Program program([](const ScratchDir&) {}, c.list);
        const std::optional<json> start = program.start();
        ASSERT_TRUE(start) << program.stderrText();
        for (std::size_t n = 1; n < (*start)["gamelist"].size(); ++n)
            EXPECT_EQ((*start)["gamelist"][n], json::array({"trouble", "Machine trouble"}));
        // The warning comes before the first frame.
        ASSERT_TRUE(program.waitFor([](const json& j) { return j["ev"] == "shown"; }, 15s)) << program.stderrText();
        const std::string err = program.stderrText();
        if (*c.warning) {
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            EXPECT_EQ(err.rfind("keldora: warning: KELDORA.dat: ", 0), 0u) << err;
            EXPECT_NE(err.find(c.warning), std::string::npos) << err;
        } else {
            EXPECT_EQ(err, "");
        }
        program.stop();
    }
}

}  // namespace
