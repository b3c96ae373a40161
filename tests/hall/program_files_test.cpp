// The real program with a hall map or game list that cannot be opened or read: an empty hall
// and a running program, or a message naming the file and no start-up. Needs a display
// (scripts/with-display.sh); skipped without one.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "hall_support.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using hall_test::ScratchDir;
using nlohmann::json;

const std::string kGameList = "[GAME]\r\ngridlee,Gridlee\r\n[END]\r\n";

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// keldora started in a folder, in a process group of its own (so nothing it starts is left
// behind), with its trace and standard error written into that folder.
class Program {
public:
    explicit Program(const ScratchDir& dir) : dir_(dir) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, dir.file("").c_str());
        posix_spawn_file_actions_addopen(&actions, 2, dir.file("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attr, 0);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::string_view(*e).rfind("KELDORA_TRACE=", 0) != 0) env.emplace_back(*e);
        env.push_back("KELDORA_TRACE=" + dir.file("trace.jsonl"));
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>(KELDORA_BINARY), nullptr};
        if (posix_spawn(&pid_, KELDORA_BINARY, &actions, &attr, argv, envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
    ~Program() {
        if (pid_ > 0 && !ended_) {
            kill(-pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool started() const { return pid_ > 0; }
    std::string stderrText() const { return slurp(dir_.file("stderr.txt")); }

    // The start record, once written.
    std::optional<json> start(std::chrono::milliseconds timeout = 15s) const {
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            std::istringstream lines(slurp(dir_.file("trace.jsonl")));
            for (std::string line; std::getline(lines, line);)
                if (json j = json::parse(line, nullptr, false); !j.is_discarded() && j["ev"] == "start") return j;
            if (std::chrono::steady_clock::now() >= end) return std::nullopt;
            std::this_thread::sleep_for(50ms);
        }
    }

    bool stderrShows(const std::string& text, std::chrono::milliseconds timeout = 15s) const {
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (stderrText().find(text) != std::string::npos) return true;
            if (std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(50ms);
        }
    }

    // Ends it the way a desktop session does.
    void terminate() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        ended_ = true;
        kill(-pid_, SIGKILL);  // anything it left behind
    }

private:
    const ScratchDir& dir_;
    pid_t pid_ = -1;
    bool ended_ = false;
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
        ScratchDir hall;
        hall.write("KELDORA.dat", kGameList);
        make(hall);
        Program program(hall);
        ASSERT_TRUE(program.started());
        const std::optional<json> start = program.start();
        ASSERT_TRUE(start) << program.stderrText();
        for (const json& row : (*start)["hallmap"])
            for (const json& code : row) EXPECT_EQ(code, 0);
        EXPECT_EQ((*start)["tiles"], json::array());
        EXPECT_EQ((*start)["gamelist"][1], json::array({"gridlee", "Gridlee"}));
        // Its exit status is the end-to-end tests' business (a sanitizer build changes it).
        program.terminate();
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
        ScratchDir hall;
        f.make(hall);
        Program program(hall);
        ASSERT_TRUE(program.started());
        EXPECT_TRUE(program.stderrShows(f.message)) << program.stderrText();
        // The error window waits for the user; start-up never finished.
        EXPECT_FALSE(program.start(0ms));
    }
}

}  // namespace
