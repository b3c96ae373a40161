// The keldora-hall program as a person runs it: its commands, options, help and exit statuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "hall_tool/hall_folder.h"
#include "hall_tool/launcher_script.h"

namespace {

using namespace hall_tool_test;
namespace fs = std::filesystem;

const std::string kStandIn = KELDORA_SOURCE_DIR "/tests/hall_tool/emulator/stand_in.sh";

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};


// Runs keldora-hall in `dir` with `args` (and `environment`, "NAME=value ..." already quoted);
// its standard error goes to `errorTo` when one is named.
Outcome hallTool(const std::vector<std::string>& args, const std::string& dir = ".", const std::string& environment = "",
                 const std::string& errorTo = "") {
    static ScratchDir outputs;
    std::string command = "cd " + hall_tool::shellQuoted(dir) + " && " + environment + " " +
                          hall_tool::shellQuoted(KELDORA_HALL_BINARY);
    for (const std::string& a : args) command += " " + hall_tool::shellQuoted(a);
    command += " >" + hall_tool::shellQuoted(outputs.file("out")) + " 2>" +
               hall_tool::shellQuoted(errorTo.empty() ? outputs.file("err") : errorTo);
    Outcome r;
    const int s = std::system(command.c_str());
    r.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    r.out = slurp(outputs.file("out"));
    r.err = slurp(outputs.file("err"));
    return r;
}

// A terminal (the far side of a pseudo-terminal) for a program to write to; what it wrote is
// read back from this side.
class Terminal {
public:
    Terminal() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        name_ = ::ptsname(master_);
        // Held open here too, so that what the program wrote stays to be read after it ended.
        terminal_ = ::open(name_.c_str(), O_RDWR | O_NOCTTY);
    }
    ~Terminal() {
        if (terminal_ >= 0) ::close(terminal_);
        if (master_ >= 0) ::close(master_);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    bool ok() const { return terminal_ >= 0; }
    const std::string& name() const { return name_; }
    std::string written() {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(master_, buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
        return text;
    }

private:
    int master_ = -1;
    int terminal_ = -1;
    std::string name_;
};

TEST(HallToolProgram, HelpForTheProgramAndEachCommand) {
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--help"}, "usage: keldora-hall check [DIR] [-q] [--json]"},
        {{"check", "--help"}, "Exit status: 0 the hall is sound, 1 it has problems, 2 it cannot be read."},
        {{"preview", "--help"}, "--scale N"},
        {{"new", "--help"}, "--emulator-option OPT"},
    };
    for (const auto& c : cases) {
        const Outcome r = hallTool(c.args);
        EXPECT_EQ(r.status, 0) << c.args[0];
        EXPECT_THAT(r.out, testing::HasSubstr(c.says));
    }
}

TEST(HallToolProgram, UsageErrorsGiveALineAndTheUsageWithStatusTwo) {
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{}, "a command is needed"},
        {{"tidy"}, "unknown command tidy"},
        {{"check", "--loud"}, "check: unknown option --loud"},
        {{"check", "a", "b"}, "more than one folder"},
        {{"preview", "."}, "-o FILE.png is needed"},
        {{"preview", ".", "-o", "x.png", "--scale", "0"}, "--scale needs a whole number from 1 to 8"},
        {{"preview", ".", "-o", "x.png", "--scale", "2x"}, "--scale needs a whole number"},
        {{"new", "hall"}, "--emulator PROGRAM is needed"},
        {{"new", "--emulator", "mame"}, "the hall folder DIR is needed"},
        {{"new", "h", "--emulator", "mame", "--time-limit", "-3"}, "--time-limit needs a whole number"},
    };
    for (const auto& c : cases) {
        const Outcome r = hallTool(c.args);
        EXPECT_EQ(r.status, 2) << testing::PrintToString(c.args);
        EXPECT_THAT(r.err, testing::HasSubstr(c.says));
        EXPECT_THAT(r.err, testing::HasSubstr("usage: keldora-hall"));
    }
}

TEST(HallToolProgram, CheckExitsZeroOneOrTwo) {
    HallFolder sound;
    Outcome r = hallTool({"check"}, sound.path());  // the working directory by default
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_THAT(r.out, testing::HasSubstr("The hall is sound."));
    EXPECT_EQ(hallTool({"check", "-q", sound.path()}).out, "");

    HallFolder broken(soundMap() + "junk");
    r = hallTool({"check", "-q", broken.path()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "KELDORA.MAP: the line is longer than the hall: 4 characters after the 180th (row 11, column 14) are not read\n");
    r = hallTool({"check", "--json", broken.path()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(nlohmann::json::parse(r.out)["problems"].size(), 1u);

    fs::remove(broken.dir.file("KELDORA.dat"));
    r = hallTool({"check", broken.path()});
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, testing::HasSubstr("KELDORA.dat: the game list cannot be opened"));
    r = hallTool({"preview", broken.path(), "-o", broken.dir.file("p.png")});
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, testing::HasSubstr("KELDORA.dat: the game list cannot be opened"));
    EXPECT_FALSE(fs::exists(broken.dir.file("p.png")));
}

TEST(HallToolProgram, PreviewWritesAPngOfTheScaledSize) {
    HallFolder hall;
    const Outcome r = hallTool({"preview", "-o", "hall.png", "--scale", "2"}, hall.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string png = slurp(hall.dir.file("hall.png"));
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto be32 = [&](std::size_t at) {
        return (unsigned char)png[at] << 24 | (unsigned char)png[at + 1] << 16 | (unsigned char)png[at + 2] << 8 |
               (unsigned char)png[at + 3];
    };
    EXPECT_EQ(be32(16), 1600);
    EXPECT_EQ(be32(20), 1200);
}

TEST(HallToolProgram, NewMakesAHallThatPassesCheckOrLeavesNothing) {
    ScratchDir work;
    fs::create_directory(work.file("roms"));
    for (const char* f : {"robby.zip", "gridlee.zip", "neogeo.zip"}) work.write(std::string("roms/") + f, "PK");
    Outcome r = hallTool({"new", "my hall", "--emulator", kStandIn, "--rompath", "roms", "--emulator-option", "-window"},
                     work.file(""));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_THAT(r.out, testing::HasSubstr("neogeo  a BIOS set"));
    EXPECT_EQ(r.err, "") << "no progress line where standard error is not a terminal";
    EXPECT_EQ(hallTool({"check", "my hall"}, work.file("")).status, 0);

    r = hallTool({"new", "my hall", "--emulator", kStandIn, "--rompath", "roms"}, work.file(""));
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, testing::HasSubstr("exists (--force overwrites it)"));

    r = hallTool({"new", "other", "--emulator", kStandIn, "--rompath", "roms", "--time-limit", "1"}, work.file(""),
                 "STAND_IN_MODE=hang");
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, testing::HasSubstr("-listfull: gave no complete answer within 1 s"));
    EXPECT_FALSE(fs::exists(work.file("other")));
}

TEST(HallToolProgram, NewShowsItsProgressOnATerminalOnOneLineAndWipesIt) {
    ScratchDir work;
    fs::create_directory(work.file("roms"));
    for (const char* f : {"robby.zip", "gridlee.zip", "neogeo.zip"}) work.write(std::string("roms/") + f, "PK");
    Terminal terminal;
    ASSERT_TRUE(terminal.ok());
    const Outcome r = hallTool({"new", "hall", "--emulator", kStandIn, "--rompath", "roms"}, work.file(""), "TERM=xterm",
                               terminal.name());
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string shown = terminal.written();
    // Each step's last count, each drawn over the line before; no line end, and the line is
    // wiped before the report follows.
    for (const char* step : {"looking for sets in the ROM paths: 3/3", "listing the emulator's machines: 10/10",
                             "reading the sets' titles: 3/3", "verifying sets: 2/2"})
        EXPECT_THAT(shown, testing::HasSubstr(std::string("\r\033[Kkeldora-hall: ") + step));
    EXPECT_THAT(shown, testing::EndsWith("\r\033[K"));
    EXPECT_EQ(shown.find('\n'), std::string::npos);
    EXPECT_THAT(r.out, testing::StartsWith("Set names found in the ROM paths: 3"));

    // A terminal that cannot rewrite a line gets none.
    ASSERT_EQ(hallTool({"new", "dumb", "--emulator", kStandIn, "--rompath", "roms"}, work.file(""), "TERM=dumb",
                       terminal.name())
                  .status,
              0);
    EXPECT_EQ(terminal.written(), "");
}

}  // namespace
