#include "panel/game_report.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

LaunchResult ended(std::optional<int> exit, std::optional<int> signal, bool byProgram = false, std::string errors = "") {
    LaunchResult r;
    r.started = true;
    r.exitStatus = exit;
    r.signal = signal;
    r.endedByProgram = byProgram;
    r.errorOutput = std::move(errors);
    return r;
}

TEST(GameReport, OnlyAFailedGameIsToldOf) {
    const std::string missing = "Fatal error: Required files are missing, the machine cannot be run.";
    LaunchResult notStarted;
    notStarted.error = "No such file or directory";
    struct Case {
        const char* what;
        LaunchResult result;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"exit 0", ended(0, std::nullopt, false, "some warning"), ""},
        {"exit 2 with the emulator's message", ended(2, std::nullopt, false, missing),
         "The game failed: exit status 2.\nThe last lines of its standard error:\n" + missing},
        {"a crash", ended(std::nullopt, 11),
         "The game failed: ended by signal 11 (SIGSEGV).\nIt wrote nothing on its standard error."},
        {"a signal the front end sent", ended(std::nullopt, 15, true), ""},
        {"the player's Ctrl-C at the terminal", ended(std::nullopt, 2), ""},
        {"a SIGTERM from elsewhere", ended(std::nullopt, 15),
         "The game failed: ended by signal 15 (SIGTERM).\nIt wrote nothing on its standard error."},
        {"a game that ended by itself with its leftovers ended", ended(1, std::nullopt, false),
         "The game failed: exit status 1.\nIt wrote nothing on its standard error."},
        {"not started (told where it fails)", notStarted, ""},
        {"reaped elsewhere", ended(std::nullopt, std::nullopt), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(gameFailureMessage(c.result), c.expected) << c.what;
}

TEST(GameReport, TheLogTellsTheCommandTheTimesTheEndingAndTheTail) {
    const LaunchRequest request = launchRequest("./mame32p.exe", "pong \"my game\" 'x");
    const LaunchTimes times{"/home/a/hall", "2026-12-17T03:00:00Z", "2026-12-17T03:00:02Z"};
    EXPECT_EQ(launchLogText(request, ended(2, std::nullopt, false, "Fatal error\nsecond"), times),
              "command: ./mame32p.exe pong 'my game' ''\\''x'\n"
              "folder: /home/a/hall\n"
              "start: 2026-12-17T03:00:00Z\n"
              "end: 2026-12-17T03:00:02Z\n"
              "status: exit status 2\n"
              "standard error (last lines):\n"
              "Fatal error\nsecond\n");
    LaunchResult notStarted;
    notStarted.error = "Permission denied";
    const std::string log = launchLogText(launchRequest("./mame32p.exe", "a\nb"), notStarted, times);
    EXPECT_NE(log.find("\nstatus: not started: Permission denied\n"), std::string::npos) << log;
    EXPECT_NE(log.find("command: ./mame32p.exe 'a b'\n"), std::string::npos) << "a line break in an argument opens no line:\n" << log;
    EXPECT_TRUE(log.ends_with("standard error (last lines):\n")) << log;
}

}  // namespace
