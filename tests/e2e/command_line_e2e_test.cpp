// The command line as the real program answers it. Runs without a display: an answer that
// needed a window would fail with "cannot open the display".
#include <gtest/gtest.h>

#include <filesystem>

#include "app/command_line.h"
#include "e2e/harness.h"

using namespace e2e;

namespace {

// Runs the real program once with `args` after its own path as argv[0], and returns the exit
// status and both output streams for the tests to compare whole.
Outcome keldora(const std::vector<std::string>& args) {
    std::vector<std::string> argv{KELDORA_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return runCaptured(argv, {"DISPLAY", "WAYLAND_DISPLAY", "KELDORA_TRACE"});
}

}  // namespace

TEST(CommandLineProgram, HelpAndVersionGoToStandardOutput) {
    // A valid option in front doesn't stop the help, and `--version --help` prints the usage
    // rather than the version.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"--scale=3", "--help"},
                                                                  {"--version", "--help"}}) {
        const Outcome o = keldora(args);
        EXPECT_EQ(o.status, 0) << args[0];
        EXPECT_EQ(o.out, usageText());
        EXPECT_EQ(o.err, "");
    }
    // `--vers` is accepted because it can only mean `--version`; `--h`, which fits both `--help`
    // and `--hall`, is a fault in the next test.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--version"}, {"--vers"}, {"--fullscreen", "--version"}}) {
        const Outcome o = keldora(args);
        EXPECT_EQ(o.status, 0) << args[0];
        EXPECT_EQ(o.out, "keldora 0.02.30 beta (build 0.2.30)\n");
        EXPECT_EQ(o.err, "");
    }
}

TEST(CommandLineProgram, AFaultGivesOneLineAndTheUsageOnStandardErrorAndStatusTwo) {
    // Each message is what follows "keldora: " on the first line. A fault ahead of `--help` wins
    // over it, and `-C` counts as `--hall` beside `--user-hall`. The last two cases parse well and
    // fail only on entering the folder, so /etc/hostname must exist as a plain file or the
    // system's reason would differ.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--bogus"}, "unrecognized option '--bogus'"},
        {{"-x"}, "invalid option -- 'x'"},
        {{"KELDORA.MAP"}, "unexpected argument 'KELDORA.MAP'"},
        {{"--h"}, "option '--h' is ambiguous"},
        {{"--scale"}, "option '--scale' requires an argument"},
        {{"--scale", "0"}, "invalid scale '0': a whole number from 1 to 8"},
        {{"--scale=9"}, "invalid scale '9': a whole number from 1 to 8"},
        {{"--scale", "two"}, "invalid scale 'two': a whole number from 1 to 8"},
        {{"--scale", "1.5", "--fullscreen"}, "invalid scale '1.5': a whole number from 1 to 8"},
        {{"--fullscreen=yes"}, "option '--fullscreen' doesn't allow an argument"},
        {{"-C"}, "option requires an argument -- 'C'"},
        {{"--hall="}, "the hall folder name is empty"},
        {{"--trace"}, "option '--trace' requires an argument"},
        {{"--trace="}, "the trace file name is empty"},
        {{"--user-hall", "-C", "/tmp"}, "--user-hall and --hall name two hall folders"},
        {{"--bogus", "--help"}, "unrecognized option '--bogus'"},
        {{"-C", "/nonexistent/hall"}, "cannot enter the hall folder /nonexistent/hall: No such file or directory"},
        {{"--scale=2", "--hall", "/etc/hostname"}, "cannot enter the hall folder /etc/hostname: Not a directory"},
    };
    for (const auto& [args, message] : cases) {
        const Outcome o = keldora(args);
        EXPECT_EQ(o.status, 2) << message;
        EXPECT_EQ(o.out, "");
        // The whole stream is compared, so even one extra line on standard error fails the case.
        EXPECT_EQ(o.err, "keldora: " + message + "\n" + usageText());
    }
}

TEST(CommandLineProgram, RunsInTheFolderGivenAndTracesToTheFileGiven) {
    // Started elsewhere, with the option's trace file beside the one KELDORA_TRACE names.
    HallFiles files = HallFiles::example();
    files.arguments = {"-C", "@HALL@", "--trace", "@HALL@/run.jsonl", "--scale", "1"};
    // Starting in the root folder means that only `-C` can bring the program to the hall's files.
    files.workingDirectory = "/";
    Hall hall(files);
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    EXPECT_EQ(hall.geometry().width, 800);
    // A tick in the option's file shows that the hall is running and tracing there before the
    // window is closed.
    ASSERT_TRUE(waitUntil([&] { return hall.readFile("run.jsonl").find("\"tick\"") != std::string::npos; }));
    hall.closeWindow();
    EXPECT_EQ(hall.waitExit(), 0);
    // Read afresh after the exit, because the end record is written only as the program ends.
    const std::string trace = hall.readFile("run.jsonl");
    EXPECT_NE(trace.find("\"ev\":\"start\""), std::string::npos) << trace;
    EXPECT_NE(trace.find("{\"by\":\"close\",\"ev\":\"end\"}"), std::string::npos) << trace;
    EXPECT_FALSE(std::filesystem::exists(hall.dir() + "/trace.jsonl"));  // the option wins
}
