/*
 * Tests platform::spawnProcess with real shell commands, judging each start by the child's output,
 * its wait status and what /proc says of it. A test fills a SpawnSetup and hands it to run(),
 * which supplies the output pipe, drains it and reaps the child, so the checks work on a finished
 * ChildRun. One test swaps the test process's own standard input and has to put it back before it
 * ends.
 */
#include "platform/process_spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <sstream>

#include <gmock/gmock.h>

#include "state_not_passed_on.h"
#include "support/files.h"

namespace {

using platform::SpawnSetup;

struct ChildRun {
    int error = 0;       // spawnProcess's answer
    std::string output;  // what the child wrote on its standard output
    int status = -1;     // its wait status; -1: not started
};

// Starts argv with its standard output on a pipe, reads the output to its end and reaps the child.
ChildRun run(const std::vector<std::string>& argv, SpawnSetup setup) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return {errno, "", -1};
    // Only an unset descriptor gets the pipe; a case's own value goes to spawnProcess as it is.
    if (setup.outputFd == -1) setup.outputFd = ends[1];
    pid_t pid = -1;
    ChildRun r;
    r.error = platform::spawnProcess(argv, setup, pid);
    ::close(ends[1]);
    if (r.error == 0) {
        char buffer[4096];
        ssize_t n;
        // read() answers 0 only when no write end is open, so the parent's had to be closed first
        // or this loop would never end. A read interrupted by a signal goes round again and
        // appends nothing.
        while ((n = ::read(ends[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0) r.output.append(buffer, std::size_t(n));
        // Waiting comes after reading: a child with more output than the pipe holds would block on
        // its write and never exit.
        while (::waitpid(pid, &r.status, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(ends[0]);
    return r;
}

// A closing newline adds no empty entry: "0\n1\n" gives two lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// ECHILD means no child at all, neither running (waitpid would answer 0) nor ended but unreaped
// (it would answer the pid).
bool noChildLeft() { return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

TEST(SpawnProcess, TheChildStartsCleanInAGroupOfItsOwn) {
    // An optional, so that the test can end this state itself before the checks.
    std::optional<launchertest::StateNotPassedOn> ours(std::in_place);
    ASSERT_FALSE(HasFailure());

    SpawnSetup setup;
    setup.inputFromNull = true;
    setup.searchPath = true;
    // Field 5 of the stat line is the process group, equal to the pid in a group of its own. Were
    // SIGUSR2 still blocked or ignored, the shell would live through its own kill and reach exit
    // 0.
    const ChildRun r = run({"sh", "-c",
                            "ls /proc/$$/fd; readlink /proc/$$/fd/0; "
                            "test \"$(cut -d' ' -f5 /proc/$$/stat)\" = $$ && echo own-group; kill -USR2 $$; exit 0"},
                           setup);

    ours.reset();
    ASSERT_EQ(r.error, 0);
    EXPECT_EQ(lines(r.output), (std::vector<std::string>{"0", "1", "2", "/dev/null", "own-group"}));
    EXPECT_TRUE(WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGUSR2) << "status " << r.status;
}

TEST(SpawnProcess, StandardInputIsInheritedUnlessAskedOtherwise) {
    // Our standard input, for the length of the test, is one the child can recognise.
    const int saved = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 10);  // -1: there was none
    const int zero = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(zero, 0);
    // The copy dup2 makes is not close-on-exec, so it reaches the child although /dev/zero was
    // opened with O_CLOEXEC.
    ASSERT_EQ(::dup2(zero, STDIN_FILENO), STDIN_FILENO);
    ::close(zero);

    SpawnSetup setup;
    setup.searchPath = true;
    const ChildRun inherited = run({"sh", "-c", "readlink /proc/$$/fd/0"}, setup);
    setup.inputFromNull = true;
    const ChildRun fromNull = run({"sh", "-c", "readlink /proc/$$/fd/0"}, setup);

    if (saved >= 0) {
        ::dup2(saved, STDIN_FILENO);
        ::close(saved);
    } else {
        ::close(STDIN_FILENO);
    }
    EXPECT_EQ(inherited.output, "/dev/zero\n");
    EXPECT_EQ(fromNull.output, "/dev/null\n");
}

// Where the file is looked for, and each way a start fails with nothing left behind.
TEST(SpawnProcess, FindsTheFileOrAnswersWhyNot) {
    kit::ScratchDir scratch("keldora-spawn");
    scratch.write("tool", "#!/bin/sh\npwd -P\n", 0755);
    // The tool prints its folder with links resolved, so the expected path needs the same
    // treatment.
    char* real = ::realpath(scratch.path().c_str(), nullptr);
    ASSERT_NE(real, nullptr);
    const std::string folder = real;
    std::free(real);

    struct Case {
        const char* what;
        std::vector<std::string> argv;
        std::string directory;
        bool searchPath;
        int outputFd;  // -1: a pipe the test reads
        int error;
        std::string output;
    };
    const Case cases[] = {
        {"found along PATH", {"sh", "-c", "echo hi"}, folder, true, -1, 0, "hi\n"},
        {"no PATH search: a bare name is a file in the folder", {"sh", "-c", "echo hi"}, folder, false, -1, ENOENT, ""},
        {"relative to the working directory given", {"./tool"}, folder, false, -1, 0, folder + "\n"},
        {"a name with a slash is not looked up", {"./tool"}, folder, true, -1, 0, folder + "\n"},
        {"a missing working directory", {"./tool"}, folder + "/missing", false, -1, ENOENT, ""},
        {"a redirection that cannot be made", {"sh", "-c", "echo hi"}, folder, true, 1 << 24, EBADF, ""},
        {"nothing to start", {}, folder, true, -1, EINVAL, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpawnSetup setup;
        setup.directory = c.directory;
        setup.searchPath = c.searchPath;
        setup.outputFd = c.outputFd;
        const ChildRun r = run(c.argv, setup);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.output, c.output);
        // After a failed start the status is still -1 and says nothing about an exit.
        if (c.error == 0) {
            EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0);
        }
        // run() reaps nothing when the start fails, so a child spawnProcess left behind would show
        // here.
        EXPECT_TRUE(noChildLeft());
    }
}

}  // namespace
