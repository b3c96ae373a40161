#include "platform/posix_launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <future>
#include <optional>

#include <gmock/gmock.h>

#include "input/button_hold.h"
#include "stand_in.h"
#include "state_not_passed_on.h"

namespace launchertest {
namespace {

using ::testing::HasSubstr;
using Mode = platform::PosixLauncher::WaitMode;

// No child of the test is left: every start was reaped.
bool noChildLeft() { return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

class Launch : public ScratchDirectory, public ::testing::WithParamInterface<Mode> {
protected:
    platform::LaunchHooks countingHooks() {
        platform::LaunchHooks hooks;
        hooks.afterWait = [this] { ++afterWaits; };
        hooks.reportFailure = [this](const std::string& message) { failures.push_back(message); };
        hooks.reportGameFailure = [this](const std::string& message) { gameFailures.push_back(message); };
        hooks.busy = [this](bool busy) { busyTurns.push_back(busy); };
        return hooks;
    }

    LaunchResult launch(const std::string& file, const std::string& params,
                        const std::string& directory = "") {
        platform::PosixLauncher launcher(countingHooks(), GetParam());
        return launcher.launch(launchRequest(file, params, directory));
    }

    int afterWaits = 0;
    std::vector<std::string> failures;
    std::vector<std::string> gameFailures;
    std::vector<bool> busyTurns;  // the busy hook's calls, in order
};

TEST_P(Launch, RunsTheProgramInTheWorkingDirectoryWithTheShortNameAndWaits) {
    writeStandIn("mame32p.exe", "printf '%s\\n' \"$KELDORA_LAUNCH_TEST\" > \"$here/env.txt\"\nexit 0\n");
    ASSERT_EQ(::setenv("KELDORA_LAUNCH_TEST", "inherited", 1), 0);

    const LaunchResult r = launch("./mame32p.exe", "galwars");
    ::unsetenv("KELDORA_LAUNCH_TEST");

    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.signal, std::nullopt);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(recorded("args.txt"), std::vector<std::string>{"galwars"});
    EXPECT_EQ(recorded("argv0.txt"), std::vector<std::string>{"./mame32p.exe"});
    EXPECT_EQ(recorded("cwd.txt"), std::vector<std::string>{dir_});
    EXPECT_EQ(recorded("env.txt"), std::vector<std::string>{"inherited"});
    EXPECT_EQ(afterWaits, 1);
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(gameFailures.empty()) << "a game that exits 0 is silent";
    EXPECT_EQ(busyTurns, (std::vector<bool>{true, false}));
    EXPECT_TRUE(noChildLeft());
}

// What the game writes on standard error reaches the front end's own at once, whole; its
// last lines come back with the result, a failed game is reported with them, and the launch
// is logged.
TEST_P(Launch, TheGamesStandardErrorIsPassedOnItsEndKeptAndTheLaunchLogged) {
    writeStandIn("mame32p.exe",
                 "i=1; while [ $i -le 12 ]; do echo \"line $i\" >&2; i=$((i+1)); done\n"
                 "printf 'Fatal error: \\033[1mmissing\\n' >&2\n"
                 "exit 2\n");
    std::fflush(stderr);
    const int savedStderr = ::dup(STDERR_FILENO);
    const int captured = ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(captured, 0);
    ::dup2(captured, STDERR_FILENO);
    ::close(captured);
    platform::LaunchHooks hooks = countingHooks();
    hooks.logPath = dir_ + "/state/keldora/last-game.log";
    platform::PosixLauncher launcher(hooks, GetParam());

    const LaunchResult r = launcher.launch(launchRequest("./mame32p.exe", "galwars"));
    ::dup2(savedStderr, STDERR_FILENO);
    ::close(savedStderr);

    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_FALSE(r.endedByProgram);
    std::string tail;
    for (int i = 4; i <= 12; ++i) tail += "line " + std::to_string(i) + "\n";
    tail += "Fatal error: [1mmissing";
    EXPECT_EQ(r.errorOutput, tail);
    const std::vector<std::string> passedOn = recorded("stderr.txt");
    ASSERT_EQ(passedOn.size(), 13u);
    EXPECT_EQ(passedOn.front(), "line 1");
    EXPECT_EQ(passedOn.back(), "Fatal error: \x1b[1mmissing");
    EXPECT_EQ(gameFailures, std::vector<std::string>{gameFailureMessage(r)});
    EXPECT_EQ(afterWaits, 1);

    const std::string log = slurp(dir_ + "/state/keldora/last-game.log");
    EXPECT_TRUE(log.starts_with("command: ./mame32p.exe galwars\nfolder: " + dir_ + "\nstart: ")) << log;
    EXPECT_THAT(log, HasSubstr("\nstatus: exit status 2\nstandard error (last lines):\n" + tail + "\n"));
    struct stat folder {};
    ASSERT_EQ(::stat((dir_ + "/state/keldora").c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 07777, 0700u);
}

// A standard error whose reader never reads holds neither the game nor the front end: the game
// writes its megabyte and ends, the launch comes back, and the loss is counted and logged.
TEST_P(Launch, AStandardErrorNobodyReadsHoldsNeitherTheGameNorTheFrontEnd) {
    writeStandIn("mame32p.exe", "head -c 1048576 /dev/zero | tr '\\0' x >&2\necho done >&2\nexit 3\n");
    int stalled[2];
    ASSERT_EQ(::pipe2(stalled, O_CLOEXEC), 0);
    std::fflush(stderr);
    const int savedStderr = ::dup(STDERR_FILENO);
    ::dup2(stalled[1], STDERR_FILENO);
    ::close(stalled[1]);
    platform::LaunchHooks hooks = countingHooks();
    hooks.logPath = dir_ + "/last-game.log";
    platform::PosixLauncher launcher(hooks, GetParam());
    std::future<LaunchResult> launched =
        std::async(std::launch::async, [&] { return launcher.launch(launchRequest("./mame32p.exe", "galwars")); });
    const bool came = launched.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    // Held, the launch is let go by a reader at last, so the test ends either way.
    ::fcntl(stalled[0], F_SETFL, O_NONBLOCK);
    char sink[65536];
    while (!came && launched.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        while (::read(stalled[0], sink, sizeof sink) > 0) {
        }
    ::dup2(savedStderr, STDERR_FILENO);
    ::close(savedStderr);
    const LaunchResult r = launched.get();
    ASSERT_TRUE(came) << "the launch waited on a standard error nobody reads";

    EXPECT_EQ(r.exitStatus, 3);
    EXPECT_TRUE(r.errorOutput.ends_with("xdone")) << "the game was read to its end";
    std::size_t passedOn = 0;
    for (ssize_t n; (n = ::read(stalled[0], sink, sizeof sink)) > 0;) passedOn += std::size_t(n);
    ::close(stalled[0]);
    EXPECT_GT(r.errorBytesDropped, 0u);
    EXPECT_EQ(passedOn + r.errorBytesDropped, 1048576u + 5u) << "every byte either passed on or counted";
    EXPECT_THAT(slurp(dir_ + "/last-game.log"),
                HasSubstr("standard error: " + std::to_string(r.errorBytesDropped) + " bytes not passed on"));
}

TEST_P(Launch, AShortNameIsNeverHandedToAShell) {
    writeStandIn("mame32p.exe");
    write("other.txt", "", 0644);  // something a wildcard could match
    const std::string params =
        " \"galaxy wars\" it's;$(touch pwned) *  -rf `touch pwned2` $HOME|cat>out \\\"q\\\" ";
    const std::vector<std::string> expected = {
        "galaxy wars", "it's;$(touch", "pwned)", "*", "-rf", "`touch", "pwned2`", "$HOME|cat>out",
        "\"q\""};

    const LaunchResult r = launch("./mame32p.exe", params);

    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(recorded("args.txt"), expected);
    EXPECT_FALSE(exists("pwned"));
    EXPECT_FALSE(exists("pwned2"));
    EXPECT_FALSE(exists("out"));
    EXPECT_TRUE(noChildLeft());
}

TEST_P(Launch, ADirectoryGivenBecomesTheChildsWorkingDirectory) {
    ASSERT_EQ(::mkdir("games", 0755), 0);
    writeStandIn("games/mame32p.exe");
    const LaunchResult r = launch("./mame32p.exe", "galwars", "games");
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(recorded("games/cwd.txt"), std::vector<std::string>{dir_ + "/games"});
}

struct Ending {
    const char* name;
    const char* script;  // what the stand-in does after recording
    std::optional<int> exitStatus;
    std::optional<int> signal;
};

class Endings : public Launch {};

TEST_P(Endings, EveryEndIsWaitedForReapedAndReported) {
    for (const Ending& e : {
             Ending{"exits non-zero", "exit 3\n", 3, std::nullopt},
             Ending{"exits 255", "exit 255\n", 255, std::nullopt},
             Ending{"killed", "kill -KILL $$\n", std::nullopt, SIGKILL},
             Ending{"terminated", "kill -TERM $$\n", std::nullopt, SIGTERM},
             Ending{"crashes", "kill -SEGV $$\n", std::nullopt, SIGSEGV},
         }) {
        SCOPED_TRACE(e.name);
        writeStandIn("mame32p.exe", e.script);
        afterWaits = 0;
        const LaunchResult r = launch("./mame32p.exe", "galwars");
        EXPECT_TRUE(r.started);
        EXPECT_EQ(r.exitStatus, e.exitStatus);
        EXPECT_EQ(r.signal, e.signal);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(afterWaits, 1);
        EXPECT_TRUE(failures.empty());
        EXPECT_TRUE(noChildLeft());
    }
}

class Failures : public Launch {};

TEST_P(Failures, NothingStartedIsReportedOnceAndNotWaitedFor) {
    struct Case {
        const char* name;
        std::string text;  // the file's contents; empty with mode 0 means no file at all
        mode_t mode;
        const char* reason;
    };
    for (const Case& c : {
             Case{"missing", "", 0, "No such file or directory"},
             Case{"not executable", "#!/bin/sh\ntouch ran\n", 0644, "Permission denied"},
             Case{"not a program", std::string("\x7f" "data\0\1\2 touch ran\n", 19), 0755,
                  "Exec format error"},
             Case{"missing interpreter", "#!/nonexistent/sh\ntouch ran\n", 0755,
                  "No such file or directory"},
         }) {
        SCOPED_TRACE(c.name);
        ::unlink("mame32p.exe");
        if (c.mode != 0) write("mame32p.exe", c.text, c.mode);
        failures.clear();
        afterWaits = 0;
        busyTurns.clear();

        ::testing::internal::CaptureStderr();
        const LaunchResult r = launch("./mame32p.exe", "galwars");
        const std::string stderrText = ::testing::internal::GetCapturedStderr();

        EXPECT_FALSE(r.started);
        EXPECT_EQ(r.exitStatus, std::nullopt);
        EXPECT_EQ(r.signal, std::nullopt);
        EXPECT_EQ(r.error, c.reason);
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_THAT(failures[0], HasSubstr("./mame32p.exe"));
        EXPECT_THAT(failures[0], HasSubstr(c.reason));
        EXPECT_THAT(failures[0], HasSubstr("in " + dir_));  // where it was looked for
        if (c.mode == 0) {
            EXPECT_THAT(failures[0], HasSubstr("(looked for in " + dir_ + ")"));
        }
        EXPECT_THAT(stderrText, HasSubstr(failures[0]));
        EXPECT_EQ(std::count(stderrText.begin(), stderrText.end(), '\n'), 1) << stderrText;
        EXPECT_EQ(afterWaits, 0);
        EXPECT_EQ(busyTurns, (std::vector<bool>{true, false})) << "busy until the start has failed";
        EXPECT_FALSE(exists("ran"));
        EXPECT_TRUE(noChildLeft());
    }
}

TEST_P(Failures, ADirectoryInPlaceOfTheProgramIsNotStarted) {
    ASSERT_EQ(::mkdir("mame32p.exe", 0755), 0);
    ::testing::internal::CaptureStderr();
    const LaunchResult r = launch("./mame32p.exe", "galwars");
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(r.started);
    // Said as it is, not as the permission the system reports.
    EXPECT_EQ(r.error, "is a folder");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], "cannot start ./mame32p.exe: is a folder (in " + dir_ + ")");
}

TEST_P(Launch, TheChildStartsWithDefaultSignalsAndNoInheritedDescriptors) {
    // The stand-in lists its open descriptors, then signals itself with a signal the front
    // end ignores: it must die of it, not carry on.
    writeStandIn("mame32p.exe", "ls /proc/$$/fd > \"$here/fds.txt\"\nkill -USR2 $$\nexit 0\n");
    std::optional<StateNotPassedOn> ours(std::in_place);
    ASSERT_FALSE(HasFailure());

    const LaunchResult r = launch("./mame32p.exe", "");

    ours.reset();
    EXPECT_EQ(r.signal, SIGUSR2);
    EXPECT_THAT(recorded("fds.txt"), ::testing::Not(::testing::Contains("200")));
}

TEST_P(Launch, AChildReapedBehindItsBackStillEndsTheWait) {
    writeStandIn("mame32p.exe", "exit 7\n");
    struct sigaction ignore {}, previous{};
    ignore.sa_handler = SIG_IGN;  // the kernel then reaps children itself
    ASSERT_EQ(::sigaction(SIGCHLD, &ignore, &previous), 0);
    const LaunchResult r = launch("./mame32p.exe", "galwars");
    ::sigaction(SIGCHLD, &previous, nullptr);

    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitStatus, std::nullopt) << "its status went with it";
    EXPECT_EQ(afterWaits, 1);
    EXPECT_TRUE(noChildLeft());
}

// The window keeps answering while the front end waits: the stand-in writes to the display
// descriptor and will not end until the front end has serviced it.
TEST_P(Launch, TheDisplayIsServicedDuringTheWait) {
    ASSERT_EQ(::mkfifo("display", 0600), 0);
    ASSERT_EQ(::mkfifo("ack", 0600), 0);
    writeStandIn("mame32p.exe", "printf x > \"$here/display\"\nread line < \"$here/ack\"\nexit 0\n");
    const int display = ::open("display", O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(display, 0);

    int serviced = 0;
    platform::LaunchHooks hooks = countingHooks();
    hooks.displayFd = display;
    hooks.serviceDisplay = [&] {
        char byte;
        while (::read(display, &byte, 1) == 1) ++serviced;
        const int ack = ::open("ack", O_WRONLY | O_CLOEXEC);
        ASSERT_GE(ack, 0);
        ASSERT_EQ(::write(ack, "ok\n", 3), 3);
        ::close(ack);
    };
    platform::PosixLauncher launcher(hooks, GetParam());
    const LaunchResult r = launcher.launch(launchRequest("./mame32p.exe", "galwars"));
    ::close(display);

    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(serviced, 1);
    EXPECT_EQ(afterWaits, 1);
    EXPECT_TRUE(noChildLeft());
}

// Serviced once more, so that whoever owns it notices the loss; then no longer polled.
TEST_P(Launch, ADisplayThatHungUpIsLeftAlone) {
    writeStandIn("mame32p.exe", "exit 0\n");
    int pipeFds[2];
    ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
    ::close(pipeFds[1]);
    int serviced = 0;
    platform::LaunchHooks hooks = countingHooks();
    hooks.displayFd = pipeFds[0];
    hooks.serviceDisplay = [&] { ++serviced; };
    platform::PosixLauncher launcher(hooks, GetParam());
    const LaunchResult r = launcher.launch(launchRequest("./mame32p.exe", ""));
    ::close(pipeFds[0]);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(serviced, 1);
}

TEST_P(Launch, AHookThatThrowsStillLeavesNoZombie) {
    ASSERT_EQ(::mkfifo("display", 0600), 0);
    // The stand-in stays a moment after it has written, so the display is serviced (and the
    // hook throws) before its end could be noticed.
    writeStandIn("mame32p.exe", "printf x > \"$here/display\"\nsleep 0.2\nexit 0\n");
    const int display = ::open("display", O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(display, 0);
    platform::LaunchHooks hooks;
    hooks.displayFd = display;
    hooks.serviceDisplay = [] { throw std::runtime_error("display lost"); };
    platform::PosixLauncher launcher(hooks, GetParam());
    EXPECT_THROW(launcher.launch(launchRequest("./mame32p.exe", "")), std::runtime_error);
    ::close(display);
    EXPECT_TRUE(noChildLeft());
}

// A process that has neither ended nor become a zombie.
bool stillRunning(pid_t pid) {
    const std::vector<std::string> stat = readLines("/proc/" + std::to_string(pid) + "/stat");
    if (stat.empty()) return false;
    const std::size_t close = stat[0].rfind(')');
    return close != std::string::npos && close + 2 < stat[0].size() && stat[0][close + 2] != 'Z';
}

// Asking the program to end while a game runs: the game, its own children too, is ended.
struct Stop {
    const char* name;
    const char* onTerm;  // what the game (and so its child) does with SIGTERM
    const char* child;   // how the game starts its child
    bool byClose;        // the window is closed rather than the stop descriptor made readable
    int signal;          // what the game dies of
};

class Stops : public Launch {};

TEST_P(Stops, TheGameAndEverythingItStartedIsEndedAndReaped) {
    for (const Stop& s : {
             Stop{"ends on SIGTERM", "", "sleep 1000 &", false, SIGTERM},
             Stop{"the window is closed", "", "sleep 1000 &", true, SIGTERM},
             Stop{"ignores SIGTERM: killed after the grace", "trap '' TERM\n", "sleep 1000 &", false, SIGKILL},
             Stop{"ends, but its child stays: the child is killed", "trap 'exit 0' TERM\n",
                  "(trap '' TERM; exec sleep 1000) &", false, 0},
         }) {
        SCOPED_TRACE(s.name);
        ::unlink("display");
        ASSERT_EQ(::mkfifo("display", 0600), 0);
        // Once its child runs, the game tells the "display", and the hook asks for the end.
        writeStandIn("mame32p.exe", std::string(s.onTerm) + s.child +
                                        "\n"
                                        "echo $! > \"$here/child.pid\"\n"
                                        "cut -d' ' -f5 /proc/$$/stat > \"$here/group.txt\"\n"
                                        "echo $$ > \"$here/game.pid\"\n"
                                        "printf x > \"$here/display\"\n"
                                        "wait\n");
        const int display = ::open("display", O_RDWR | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(display, 0);
        int stopPipe[2];
        ASSERT_EQ(::pipe2(stopPipe, O_CLOEXEC), 0);
        bool closed = false;
        platform::LaunchHooks hooks = countingHooks();
        hooks.displayFd = display;
        hooks.stopFd = stopPipe[0];
        hooks.grace = std::chrono::milliseconds(300);
        hooks.serviceDisplay = [&] {
            char byte;
            while (::read(display, &byte, 1) == 1) {
                if (s.byClose) closed = true;
                else ASSERT_EQ(::write(stopPipe[1], "x", 1), 1);
            }
        };
        hooks.closeRequested = [&] { return closed; };
        platform::PosixLauncher launcher(hooks, GetParam());
        afterWaits = 0;
        const LaunchResult r = launcher.launch(launchRequest("./mame32p.exe", "galwars"));
        ::close(display);
        ::close(stopPipe[0]);
        ::close(stopPipe[1]);

        const int game = std::stoi(slurp(dir_ + "/game.pid"));
        const int child = std::stoi(slurp(dir_ + "/child.pid"));
        EXPECT_EQ(recorded("group.txt"), std::vector<std::string>{std::to_string(game)}) << "no group of its own";
        EXPECT_TRUE(r.started);
        if (s.signal) EXPECT_EQ(r.signal, s.signal);
        else EXPECT_EQ(r.exitStatus, 0);
        EXPECT_TRUE(r.endedByProgram);
        EXPECT_TRUE(gameFailures.empty()) << "a game the front end ended has not failed";
        EXPECT_FALSE(stillRunning(child));
        EXPECT_EQ(afterWaits, 1);
        EXPECT_TRUE(noChildLeft());
        ::kill(child, SIGKILL);  // should the test fail
    }
}

TEST_P(Stops, AStopAskedWithNoGameRunningChangesNothing) {
    writeStandIn("mame32p.exe", "exit 4\n");
    int stopPipe[2];
    ASSERT_EQ(::pipe2(stopPipe, O_CLOEXEC), 0);
    platform::LaunchHooks hooks = countingHooks();
    hooks.stopFd = stopPipe[0];
    platform::PosixLauncher launcher(hooks, GetParam());
    EXPECT_EQ(launcher.launch(launchRequest("./mame32p.exe", "")).exitStatus, 4);  // not asked: runs to its end
    ::close(stopPipe[0]);
    ::close(stopPipe[1]);
}

// A game that ended by itself, leaving processes in its group: they are ended before the
// launch returns, also one that ignores SIGTERM (killed once the grace is over).
TEST_P(Launch, WhatAGameLeftRunningInItsGroupIsEndedBeforeTheHallComesBack) {
    for (const char* child : {"sleep 1000 &", "(trap '' TERM; exec sleep 1000) &"}) {
        SCOPED_TRACE(child);
        writeStandIn("mame32p.exe", std::string(child) + "\necho $! > \"$here/child.pid\"\nexit 5\n");
        platform::LaunchHooks hooks = countingHooks();
        hooks.grace = std::chrono::milliseconds(300);
        platform::PosixLauncher launcher(hooks, GetParam());
        const LaunchResult r = launcher.launch(launchRequest("./mame32p.exe", ""));
        const int left = std::stoi(slurp(dir_ + "/child.pid"));
        EXPECT_EQ(r.exitStatus, 5);  // the game's own end, whatever became of the rest
        EXPECT_FALSE(r.endedByProgram) << "the game ended by itself";
        EXPECT_FALSE(stillRunning(left));
        EXPECT_TRUE(noChildLeft());
        ::kill(left, SIGKILL);  // should the test fail
    }
}

// The player holds buttons 1 and 2 while the game runs: the hall is told the time that passed
// during the wait (and reads its buttons then), and once they are held long enough the game
// is ended as a stop ends it; the hall goes on, and a game ended so has not failed.
TEST_P(Launch, HoldingButtonsOneAndTwoLongEnoughEndsTheGameAndNothingElse) {
    writeStandIn("mame32p.exe", "sleep 1000 &\necho $! > \"$here/child.pid\"\nwait\n");
    platform::LaunchHooks hooks = countingHooks();
    hooks.grace = std::chrono::milliseconds(300);
    HoldWatch leave(HoldRule{1 | 2, 200});
    int reads = 0;
    hooks.timePassed = [&](std::int64_t passedMs) {
        ++reads;
        return leave.read(1 | 2 | 8, passedMs);  // a button beside them does not matter
    };
    platform::PosixLauncher launcher(hooks, GetParam());

    const LaunchResult r = launcher.launch(launchRequest("./mame32p.exe", "galwars"));

    const int left = std::stoi(slurp(dir_ + "/child.pid"));
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.endedByHold);
    EXPECT_TRUE(r.endedByProgram);
    EXPECT_EQ(r.signal, SIGTERM);
    EXPECT_GE(reads, 2) << "the hold is measured between readings";
    EXPECT_TRUE(gameFailures.empty()) << "a game the player left has not failed";
    EXPECT_EQ(gameFailureMessage(r), "");
    EXPECT_EQ(afterWaits, 1);
    EXPECT_FALSE(stillRunning(left));
    EXPECT_TRUE(noChildLeft());
    ::kill(left, SIGKILL);  // should the test fail
}

// Holds that are not the two buttons together, or that are let go between readings, leave
// the game alone: it runs until it ends by itself, which it does once the buttons have been
// read 15 times (over half a second, more than the hold the rule asks for).
TEST_P(Launch, OneButtonAloneOrTheTwoLetGoBetweenReadingsLeaveTheGameRunning) {
    struct Held {
        const char* name;
        std::function<std::int32_t(int read)> buttons;
    };
    for (const Held& h : std::vector<Held>{
             {"button 1 alone", [](int) { return 1; }},
             {"button 2 alone", [](int) { return 2; }},
             {"both, let go at every other reading", [](int read) { return read % 2 ? 3 : 0; }},
             {"both, then button 2 let go", [](int read) { return read < 3 ? 3 : 1; }},
         }) {
        SCOPED_TRACE(h.name);
        ::unlink("go");
        ASSERT_EQ(::mkfifo("go", 0600), 0);
        const int go = ::open("go", O_RDWR | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(go, 0);
        writeStandIn("mame32p.exe", "read line < \"$here/go\"\nexit 0\n");
        platform::LaunchHooks hooks = countingHooks();
        HoldWatch leave(HoldRule{1 | 2, 100});
        int reads = 0;
        hooks.timePassed = [&](std::int64_t passedMs) {
            if (++reads == 15) {
                EXPECT_EQ(::write(go, "x\n", 2), 2);
            }
            return leave.read(h.buttons(reads), passedMs);
        };
        platform::PosixLauncher launcher(hooks, GetParam());

        const LaunchResult r = launcher.launch(launchRequest("./mame32p.exe", "galwars"));
        ::close(go);

        EXPECT_EQ(r.exitStatus, 0);
        EXPECT_FALSE(r.endedByHold);
        EXPECT_FALSE(r.endedByProgram);
        EXPECT_GE(reads, 15);
        EXPECT_TRUE(noChildLeft());
    }
}

INSTANTIATE_TEST_SUITE_P(BothWaits, Launch, ::testing::Values(Mode::ProcessFd, Mode::Polling));
INSTANTIATE_TEST_SUITE_P(BothWaits, Endings, ::testing::Values(Mode::ProcessFd, Mode::Polling));
INSTANTIATE_TEST_SUITE_P(BothWaits, Stops, ::testing::Values(Mode::ProcessFd, Mode::Polling));
INSTANTIATE_TEST_SUITE_P(BothWaits, Failures, ::testing::Values(Mode::ProcessFd, Mode::Polling));

}  // namespace
}  // namespace launchertest
