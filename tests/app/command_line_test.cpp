/*
 * Runs readCommandLine over tables of argument lists, each row holding what the reader must give
 * back for it. The lists leave out the program's own name, so an empty list stands for a start
 * without options. A row that reads well is checked by its action and the fields set, a faulty one
 * by Action::Error and the whole error text, which makes the wording itself part of what is fixed
 * here. The usage text is only searched for option names, while the version line must match
 * exactly.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

// Rows fill this by position, so a field added or moved here shifts the meaning of each row below.
// The values of a start without options are "", false, 1, false and "".
struct Good {
    std::vector<std::string> args;
    Action action;
    std::string hall;
    bool userHall;
    int scale;
    bool fullScreen;
    std::string trace;
};

}  // namespace

TEST(CommandLine, ReadsEveryOptionAndTheirCombinations) {
    // A value may begin with a dash: after -C, "-odd" is taken as the folder name and not read as
    // options. Help wins over a --version before it, and options read before --help keep their
    // values, so "--scale=2 --help" still gives scale 2. A closing "--" with nothing after it is
    // accepted.
    const Good cases[] = {
        {{}, Action::Run, "", false, 1, false, ""},
        {{"--help"}, Action::Help, "", false, 1, false, ""},
        {{"-h"}, Action::Help, "", false, 1, false, ""},
        {{"--version"}, Action::Version, "", false, 1, false, ""},
        {{"--version", "--help"}, Action::Help, "", false, 1, false, ""},
        {{"-C", "halls/a"}, Action::Run, "halls/a", false, 1, false, ""},
        {{"-Challs/a"}, Action::Run, "halls/a", false, 1, false, ""},
        {{"--hall", "x y"}, Action::Run, "x y", false, 1, false, ""},
        {{"--hall=-odd"}, Action::Run, "-odd", false, 1, false, ""},
        {{"-C", "-odd"}, Action::Run, "-odd", false, 1, false, ""},
        {{"--user-hall"}, Action::Run, "", true, 1, false, ""},
        {{"--scale", "2"}, Action::Run, "", false, 2, false, ""},
        {{"--scale=8"}, Action::Run, "", false, 8, false, ""},
        {{"--scale=1"}, Action::Run, "", false, 1, false, ""},
        {{"--scale=3", "--scale=2"}, Action::Run, "", false, 2, false, ""},  // the later one wins
        {{"--fullscreen"}, Action::Run, "", false, 1, true, ""},
        {{"--trace", "t.jsonl"}, Action::Run, "", false, 1, false, "t.jsonl"},
        {{"--trace=/tmp/t"}, Action::Run, "", false, 1, false, "/tmp/t"},
        {{"--full", "--sc=3", "--tr", "t"}, Action::Run, "", false, 3, true, "t"},  // abbreviations
        {{"--fullscreen", "--scale", "2", "-C", "h", "--trace", "t"}, Action::Run, "h", false, 2, true, "t"},
        {{"--user-hall", "--fullscreen", "--scale=4"}, Action::Run, "", true, 4, true, ""},
        {{"--scale=2", "--help"}, Action::Help, "", false, 2, false, ""},
        {{"--fullscreen", "--"}, Action::Run, "", false, 1, true, ""},
    };
    for (const Good& c : cases) {
        // The arguments joined with spaces name the failing row. The action check adds cl.error,
        // which tells why a row expected to run was refused.
        std::string shown;
        for (const auto& a : c.args) shown += a + " ";
        const CommandLine cl = readCommandLine(c.args);
        EXPECT_EQ(cl.action, c.action) << shown << cl.error;
        EXPECT_EQ(cl.hallFolder, c.hall) << shown;
        EXPECT_EQ(cl.userHall, c.userHall) << shown;
        EXPECT_EQ(cl.scale, c.scale) << shown;
        EXPECT_EQ(cl.fullScreen, c.fullScreen) << shown;
        EXPECT_EQ(cl.traceFile, c.trace) << shown;
    }
}

TEST(CommandLine, ConfigNamesTheSettingsFile) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, ""},
        {{"--config", "my.conf"}, "my.conf"},
        {{"--config=/etc/cab.conf", "--fullscreen"}, "/etc/cab.conf"},
        {{"--conf", "-odd"}, "-odd"},
        {{"--config=a", "--config=b"}, "b"},
    };
    for (const auto& [args, file] : cases) {
        const CommandLine cl = readCommandLine(args);
        EXPECT_EQ(cl.action, Action::Run) << file << cl.error;
        EXPECT_EQ(cl.settingsFile, file);
    }
}

// Arguments are judged from left to right and the first fault stands: "--bogus --help" is an error
// although help follows, and "--scale=0 --bogus" reports the scale, so a value is checked before
// later options are looked at.
TEST(CommandLine, NamesTheFirstFaultInOneLine) {
    // A missing value and an empty one are different faults: "--scale" requires an argument, while
    // "--scale=" has one that is no number. In "-hx" the h is a good option, but the x after it
    // still turns the whole line into an error. The twenty-digit scale is too large for a 64-bit
    // integer and must be refused like any other value out of range, not wrapped or cut. The
    // leading space in " 2" is refused too, though many number parsers skip it.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--bogus"}, "unrecognized option '--bogus'"},
        {{"-x"}, "invalid option -- 'x'"},
        {{"-hx"}, "invalid option -- 'x'"},
        {{"hall"}, "unexpected argument 'hall'"},
        {{"--", "hall"}, "unexpected argument 'hall'"},
        {{"--h"}, "option '--h' is ambiguous"},  // --help or --hall
        {{"--scale"}, "option '--scale' requires an argument"},
        {{"-C"}, "option requires an argument -- 'C'"},
        {{"--hall"}, "option '--hall' requires an argument"},
        {{"--trace"}, "option '--trace' requires an argument"},
        {{"--help=yes"}, "option '--help' doesn't allow an argument"},
        {{"--fullscreen=1"}, "option '--fullscreen' doesn't allow an argument"},
        {{"--scale", "0"}, "invalid scale '0': a whole number from 1 to 8"},
        {{"--scale", "9"}, "invalid scale '9': a whole number from 1 to 8"},
        {{"--scale", "-1"}, "invalid scale '-1': a whole number from 1 to 8"},
        {{"--scale", "2x"}, "invalid scale '2x': a whole number from 1 to 8"},
        {{"--scale", " 2"}, "invalid scale ' 2': a whole number from 1 to 8"},
        {{"--scale="}, "invalid scale '': a whole number from 1 to 8"},
        {{"--scale", "99999999999999999999"}, "invalid scale '99999999999999999999': a whole number from 1 to 8"},
        {{"--hall="}, "the hall folder name is empty"},
        {{"-C", ""}, "the hall folder name is empty"},
        {{"--trace="}, "the trace file name is empty"},
        {{"--config="}, "the settings file name is empty"},
        {{"--config"}, "option '--config' requires an argument"},
        {{"--user-hall", "-C", "h"}, "--user-hall and --hall name two hall folders"},
        {{"--bogus", "--help"}, "unrecognized option '--bogus'"},
        {{"--scale=0", "--bogus"}, "invalid scale '0': a whole number from 1 to 8"},
    };
    for (const auto& [args, message] : cases) {
        const CommandLine cl = readCommandLine(args);
        EXPECT_EQ(cl.action, Action::Error) << message;
        EXPECT_EQ(cl.error, message);
        // The text already equals the row's message, so this holds the table to the rule as well:
        // a message added with a line break in it fails here.
        EXPECT_EQ(cl.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLine, UsageNamesEveryOptionAndVersionNamesTheBuild) {
    // A plain substring search is enough to tell --hall from --user-hall, since the latter has
    // only one dash before "hall".
    for (const char* option : {"--hall", "-C", "--user-hall", "--scale", "--fullscreen", "--trace", "--config", "--help", "--version"})
        EXPECT_NE(usageText().find(option), std::string::npos) << option;
    // The closing newline is part of the text, and a change of version number has to be made here
    // too.
    EXPECT_EQ(versionLine(), "keldora 0.02.30 beta (build 0.2.30)\n");
}

TEST(CommandLine, AttractTakesWholeSecondsUpToADay) {
    // No value means the option was not given, which is kept apart from a given 0. A day is 24 *
    // 60 * 60 = 86400 seconds, the highest value accepted. Leading zeros do not make a number
    // octal: "0120" is 120, not 80.
    const std::pair<std::vector<std::string>, std::optional<int>> runs[] = {
        {{}, std::nullopt},
        {{"--attract=120"}, 120},
        {{"--attract", "1"}, 1},
        {{"--attract=0"}, 0},  // never, as a settings file may otherwise ask
        {{"--attract=86400"}, 86400},
        {{"--attract=0120"}, 120},
        {{"--attr=5"}, 5},
        {{"--attract=5", "--attract=7"}, 7},
    };
    for (const auto& [args, seconds] : runs) {
        const CommandLine cl = readCommandLine(args);
        EXPECT_EQ(cl.action, Action::Run) << cl.error;
        // The empty row has no args[0] to show, hence the test before indexing.
        EXPECT_EQ(cl.attractSeconds, seconds) << (args.empty() ? "" : args[0]);
    }
    // Both ends of the range are tried one step outside, at -1 and 86401. "2m" shows that digits
    // followed by anything else are refused whole, not read as 2.
    const std::pair<std::vector<std::string>, std::string> faults[] = {
        {{"--attract"}, "option '--attract' requires an argument"},
        {{"--attract="}, "invalid attract time '': a whole number of seconds from 0 to 86400"},
        {{"--attract=86401"}, "invalid attract time '86401': a whole number of seconds from 0 to 86400"},
        {{"--attract=-1"}, "invalid attract time '-1': a whole number of seconds from 0 to 86400"},
        {{"--attract=2m"}, "invalid attract time '2m': a whole number of seconds from 0 to 86400"},
        {{"--attract=99999999999999999999"},
         "invalid attract time '99999999999999999999': a whole number of seconds from 0 to 86400"},
    };
    for (const auto& [args, message] : faults) {
        const CommandLine cl = readCommandLine(args);
        EXPECT_EQ(cl.action, Action::Error) << message;
        EXPECT_EQ(cl.error, message);
    }
    EXPECT_NE(usageText().find("--attract=SECONDS"), std::string::npos);
}

TEST(CommandLine, RotateTakesTheFourQuarterTurns) {
    for (int degrees : {0, 90, 180, 270}) {
        const CommandLine cl = readCommandLine({"--rotate=" + std::to_string(degrees)});
        EXPECT_EQ(cl.action, Action::Run) << cl.error;
        EXPECT_EQ(cl.rotate, ui::QuarterTurns::fromDegrees(degrees));
    }
    EXPECT_EQ(readCommandLine({}).rotate, std::nullopt);  // the settings decide
    // Angles are not brought into range by whole turns: 360 is not taken as 0, nor -90 as 270. The
    // empty string makes "--rotate=", a value that is present but empty, so the fault is an
    // invalid rotation and not a missing argument.
    for (const std::string bad : {"45", "360", "-90", "", "right"}) {
        const CommandLine cl = readCommandLine({"--rotate=" + bad});
        EXPECT_EQ(cl.action, Action::Error) << bad;
        EXPECT_EQ(cl.error, "invalid rotation '" + bad + "': 0, 90, 180 or 270 (degrees clockwise)");
    }
    EXPECT_NE(usageText().find("--rotate=DEGREES"), std::string::npos);
}

TEST(CommandLine, IntegerAsksFullScreenForWholeFactorsOnly) {
    // The flag is recorded by itself: --fullscreen does not set it, and it needs no --fullscreen
    // beside it to be accepted.
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{}, false},
        {{"--fullscreen"}, false},
        {{"--fullscreen", "--integer"}, true},
        {{"--integer", "--scale", "2"}, true},  // without --fullscreen it waits for F11
        {{"--int"}, true},
    };
    for (const auto& [args, integer] : cases) {
        const CommandLine cl = readCommandLine(args);
        EXPECT_EQ(cl.action, Action::Run) << cl.error;
        EXPECT_EQ(cl.integer, integer) << (args.empty() ? "" : args.front());
    }
    EXPECT_EQ(readCommandLine({"--integer=1"}).error, "option '--integer' doesn't allow an argument");
    EXPECT_NE(usageText().find("--integer"), std::string::npos);
}
