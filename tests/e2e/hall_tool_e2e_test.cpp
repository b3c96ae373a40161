// The keldora-hall program as a person runs it: its commands, options, help and exit statuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "hall_tool/hall_folder.h"
#include "support/hall_run.h"
#include "support/png_picture.h"

namespace {

using namespace hall_tool_test;
using hall_tool_test::HallFolder;  // not the hall library's own
namespace fs = std::filesystem;

const std::string kStandIn = KELDORA_SOURCE_DIR "/tests/hall_tool/emulator/stand_in.sh";

using kit::Outcome;
using namespace std::chrono_literals;

// Runs keldora-hall in `dir` with `args` and the environment changed by `environment`; its
// standard error goes to `errorTo` when one is named.
Outcome hallTool(std::vector<std::string> args, const std::string& dir = ".",
                 const std::vector<std::string>& environment = {}, const std::string& errorTo = "") {
    args.insert(args.begin(), KELDORA_HALL_BINARY);
    return kit::runCaptured(args, environment, dir, errorTo);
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

// keldora-hall started in `dir` with its standard output and error on `out` and `err`, not
// waited for: the process id.
pid_t startHallTool(std::vector<std::string> args, const std::string& dir, const std::vector<std::string>& environment,
                    int out, int err) {
    args.insert(args.begin(), KELDORA_HALL_BINARY);
    const std::vector<std::string> env = kit::changedEnvironment(environment);
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (::chdir(dir.c_str()) == 0) ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

// The exit status (or -signal) of a started process; -1000 when it did not end in time (it is
// then killed).
int exitOf(pid_t pid) {
    int status = 0;
    if (!kit::waitUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 20s)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1000;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Gone, or a zombie waiting for its parent.
bool ended(pid_t pid) {
    const std::string stat = slurp("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t paren = stat.rfind(')');
    return stat.empty() || (paren != std::string::npos && stat.compare(paren, 3, ") Z") == 0);
}

// What a folder holds: each name with its kind and its bytes (a link's target).
std::map<std::string, std::string> contentsOf(const std::string& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string path = e.path().string();
        struct stat st {};
        ::lstat(path.c_str(), &st);
        std::string what = std::to_string(st.st_mode & S_IFMT) + ":";
        if (S_ISLNK(st.st_mode)) what += fs::read_symlink(e.path()).string();
        if (S_ISREG(st.st_mode)) what += slurp(path);
        out[e.path().filename().string()] = what;
    }
    return out;
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool isPng(const std::string& bytes) { return bytes.starts_with("\x89PNG\r\n"); }

TEST(HallToolProgram, HelpForTheProgramAndEachCommand) {
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--help"}, "usage: keldora-hall check [DIR] [-q] [--json]"},
        {{"check", "--help"}, "Exit status: 0 the hall is sound, 1 it has problems, 2 it cannot be read."},
        {{"preview", "--help"}, "--scale N"},
        {{"new", "--help"}, "--emulator-option OPT"},
        {{"pictures", "--help"}, "--all                  every game's picture again"},
        {{"--version"}, "keldora-hall 0."},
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
        {{"new", "h", "--emulator", "mame", "--snapshot-seconds", "0"}, "--snapshot-seconds needs a whole number"},
        {{"pictures", ".", "--snapshot-seconds"}, "--snapshot-seconds needs a whole number"},
        {{"pictures", "a", "b"}, "pictures: more than one folder given"},
        {{"pictures", "--make"}, "pictures: unknown option --make"},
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
                 {"STAND_IN_MODE=hang"});
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, testing::HasSubstr("-listfull: gave no complete answer within 1 s"));
    EXPECT_FALSE(fs::exists(work.file("other")));
}

// A building through the program: `new` over 40 sets, `check --all` sound, `preview --all` a
// picture of each hall named after its folder.
TEST(HallToolProgram, NewMakesABuildingThatCheckAllPassesAndPreviewAllPictures) {
    ScratchDir work;
    fs::create_directory(work.file("roms"));
    for (int i = 0; i < 40; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "roms/game%04d.zip", i);
        work.write(name, "PK");
    }
    Outcome r = hallTool({"new", "hub", "--emulator", kStandIn, "--rompath", "roms", "--by", "year"}, work.file(""),
                         {"STAND_IN_MANY=40"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_THAT(r.out, testing::HasSubstr("A building of 3 halls for 40 games, grouped by year:"));
    EXPECT_THAT(r.out, testing::HasSubstr("Wrote KELDORA.MAP, KELDORA.dat, KELDORA.DOR and mame32p.exe in hub"));

    r = hallTool({"check", "--all", "--json", "hub"}, work.file(""));
    EXPECT_EQ(r.status, 0) << r.out;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["halls"].size(), 3u);
    EXPECT_EQ(j["halls"][0]["doors"][0]["label"], "1978\u20131984");  // halls of at most 26 games
    EXPECT_EQ(j["halls"][1]["doors"][0]["target"], "..");

    r = hallTool({"preview", "hub", "--all", "-o", "pictures"}, work.file(""));
    ASSERT_EQ(r.status, 0) << r.err;
    std::set<std::string> written;
    for (const auto& e : fs::directory_iterator(work.file("pictures"))) {
        written.insert(e.path().filename().string());
        EXPECT_EQ(slurp(e.path().string()).substr(1, 3), "PNG");
    }
    EXPECT_EQ(written, (std::set<std::string>{"hub.png", "1978-1984.png", "1985-1989.png"}));

    r = hallTool({"preview", "hub", "--all"}, work.file(""));
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, testing::HasSubstr("--all needs -o FOLDER"));
}

TEST(HallToolProgram, NewShowsItsProgressOnATerminalOnOneLineAndWipesIt) {
    ScratchDir work;
    fs::create_directory(work.file("roms"));
    for (const char* f : {"robby.zip", "gridlee.zip", "neogeo.zip"}) work.write(std::string("roms/") + f, "PK");
    Terminal terminal;
    ASSERT_TRUE(terminal.ok());
    const Outcome r = hallTool({"new", "hall", "--emulator", kStandIn, "--rompath", "roms"}, work.file(""), {"TERM=xterm"},
                               terminal.name());
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string shown = terminal.written();
    // Each step's last count, each drawn over the line before; no line end, and the line is
    // wiped before the report follows.
    for (const char* step : {"looking for sets in the ROM paths: 3/3", "listing the emulator's machines: 12/12",
                             "reading the sets' titles: 3/3", "verifying sets: 2/2", "copying pictures: 2/2"})
        EXPECT_THAT(shown, testing::HasSubstr(std::string("\r\033[Kkeldora-hall: ") + step));
    EXPECT_THAT(shown, testing::EndsWith("\r\033[K"));
    EXPECT_EQ(shown.find('\n'), std::string::npos);
    EXPECT_THAT(r.out, testing::StartsWith("Set names found in the ROM paths: 3"));

    // A terminal that cannot rewrite a line gets none.
    ASSERT_EQ(hallTool({"new", "dumb", "--emulator", kStandIn, "--rompath", "roms"}, work.file(""), {"TERM=dumb"},
                       terminal.name())
                  .status,
              0);
    EXPECT_EQ(terminal.written(), "");
}

// -o never replaces what is not a picture's place, nor the hall's own files under any name: one
// line naming the path, status 2, and neither folder changed in any way.
TEST(HallToolProgram, PreviewRefusesDevicesFifosSocketsFoldersAndTheHallsOwnFiles) {
    struct Target {
        const char* name;
        // Makes the target in `out` (or finds it in the hall) and gives the path for -o.
        std::function<std::string(HallFolder& hall, const ScratchDir& out)> make;
        const char* says;
    };
    const Target targets[] = {
        {"a device",
         [](HallFolder&, const ScratchDir& out) {
             const std::string path = out.file("null");
             return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 ? path : std::string();
         },
         "is a device"},
        {"a link to a device",
         [](HallFolder&, const ScratchDir& out) {
             fs::create_symlink("/dev/null", out.file("to-null.png"));
             return out.file("to-null.png");
         },
         "is a device"},
        {"a FIFO",
         [](HallFolder&, const ScratchDir& out) {
             ::mkfifo(out.file("fifo.png").c_str(), 0644);
             return out.file("fifo.png");
         },
         "is a FIFO"},
        {"a socket",
         [](HallFolder&, const ScratchDir& out) {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const std::string path = out.file("socket.png");
             std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
             ::close(fd);
             return bound ? path : std::string();
         },
         "is a socket"},
        {"a folder",
         [](HallFolder&, const ScratchDir& out) {
             fs::create_directory(out.file("pictures"));
             return out.file("pictures");
         },
         "is a folder"},
        {"the map", [](HallFolder& hall, const ScratchDir&) { return hall.dir.file("KELDORA.MAP"); },
         "is the hall's KELDORA.MAP"},
        {"the game list through a link",
         [](HallFolder& hall, const ScratchDir& out) {
             fs::create_symlink(hall.dir.file("KELDORA.dat"), out.file("list.png"));
             return out.file("list.png");
         },
         "is the hall's KELDORA.dat"},
        {"the emulator under a second name",
         [](HallFolder& hall, const ScratchDir& out) {
             fs::create_hard_link(hall.dir.file("mame32p.exe"), out.file("emulator.png"));
             return out.file("emulator.png");
         },
         "is the hall's mame32p.exe"},
        {"the doors file",
         [](HallFolder& hall, const ScratchDir&) { return hall.dir.write("KELDORA.DOR", "7 6 . Here\n"); },
         "is the hall's KELDORA.DOR"},
        {"the name of a map the hall lacks",
         [](HallFolder& hall, const ScratchDir&) {
             fs::remove(hall.dir.file("KELDORA.MAP"));
             return hall.dir.file("./KELDORA.MAP");
         },
         "is the hall's KELDORA.MAP"},
    };
    for (const Target& t : targets) {
        HallFolder hall;
        ScratchDir out;
        const std::string path = t.make(hall, out);
        if (path.empty()) {
            std::cerr << "not tried: " << t.name << " (cannot be made here)\n";
            continue;
        }
        const auto hallBefore = contentsOf(hall.path()), outBefore = contentsOf(out.path());
        const Outcome r = hallTool({"preview", hall.path(), "-o", path});
        EXPECT_EQ(r.status, 2) << t.name;
        EXPECT_THAT(r.err, testing::StartsWith("keldora-hall: " + path + ": " + t.says)) << t.name;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(contentsOf(hall.path()), hallBefore) << t.name;
        EXPECT_EQ(contentsOf(out.path()), outBefore) << t.name;
    }
}

// A regular file is replaced by the picture through a temporary file of a fresh name: what
// stands at a name the program might have guessed (a link planted there) is never touched.
TEST(HallToolProgram, PreviewReplacesARegularFileAndTouchesNothingElse) {
    HallFolder hall;
    ScratchDir out;
    out.write("hall.png", "an old picture");
    out.write("precious", "keep me");
    fs::create_symlink(out.file("precious"), out.file("hall.png.part"));
    out.write("hall.png.tmp", "mine");
    const std::vector<std::string> names = namesIn(out.path());
    const Outcome r = hallTool({"preview", hall.path(), "-o", out.file("hall.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(isPng(slurp(out.file("hall.png"))));
    EXPECT_EQ(slurp(out.file("precious")), "keep me");
    EXPECT_TRUE(fs::is_symlink(out.file("hall.png.part")));
    EXPECT_EQ(slurp(out.file("hall.png.tmp")), "mine");
    EXPECT_EQ(namesIn(out.path()), names);
}

// -o - writes the picture to standard output, unless that is a terminal.
TEST(HallToolProgram, PreviewToStandardOutputButNeverToATerminal) {
    HallFolder hall;
    const auto before = contentsOf(hall.path());
    const Outcome piped = hallTool({"preview", "-o", "-"}, hall.path());
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_TRUE(isPng(piped.out));
    EXPECT_EQ(contentsOf(hall.path()), before);

    Terminal terminal;
    ASSERT_TRUE(terminal.ok());
    const int tty = ::open(terminal.name().c_str(), O_RDWR | O_NOCTTY);
    ScratchDir logs;
    const int err = ::open(logs.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const pid_t pid = startHallTool({"preview", "-o", "-"}, hall.path(), {}, tty, err);
    ::close(tty);
    ::close(err);
    EXPECT_EQ(exitOf(pid), 2);
    EXPECT_EQ(terminal.written(), "");
    EXPECT_THAT(slurp(logs.file("err")), testing::HasSubstr("standard output is a terminal"));
    EXPECT_EQ(contentsOf(hall.path()), before);
}

// SIGINT, SIGTERM or SIGHUP while the emulator answers: its whole process group is ended, no
// folder is left, and the status is 128 + the signal.
TEST(HallToolProgram, ASignalDuringNewEndsTheEmulatorAndLeavesNothing) {
    const struct {
        int signal;
        const char* request;
    } cases[] = {{SIGINT, "-listxml"}, {SIGTERM, "-verifyroms"}, {SIGHUP, "-listxml"}, {SIGINT, "-verifyroms"}};
    for (const auto& c : cases) {
        ScratchDir work, logs;
        fs::create_directory(work.file("roms"));
        for (const char* f : {"robby.zip", "gridlee.zip"}) work.write(std::string("roms/") + f, "PK");
        fs::create_directory(work.file("hall"));  // an existing folder gets a temporary folder inside it
        const std::string pids = logs.file("pids");
        const int out = ::open(logs.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const pid_t pid = startHallTool({"new", "hall", "--emulator", kStandIn, "--rompath", "roms"}, work.path(),
                                        {"STAND_IN_HANG_ON=" + std::string(c.request), "STAND_IN_PIDS=" + pids}, out, out);
        ::close(out);
        const bool running = kit::waitUntil([&] { return kit::readLines(pids).size() == 2; }, 20s);
        EXPECT_TRUE(running) << c.request << ": " << slurp(logs.file("out"));
        ::kill(pid, c.signal);
        EXPECT_EQ(exitOf(pid), 128 + c.signal) << c.request << ": " << slurp(logs.file("out"));
        for (const std::string& emulator : kit::readLines(pids)) {
            const pid_t p = std::stoi(emulator);
            EXPECT_TRUE(kit::waitUntil([&] { return ended(p); }, 5s)) << "left running: " << p;
            ::kill(p, SIGKILL);
        }
        EXPECT_EQ(namesIn(work.path()), (std::vector<std::string>{"hall", "roms"})) << c.request;
        EXPECT_TRUE(fs::is_empty(work.file("hall"))) << c.request;
    }
}

// Whether a user of no group of its owners' reaches `path`: every folder above it lets others
// through.
bool othersReach(const fs::path& path) {
    for (fs::path folder = path.parent_path();; folder = folder.parent_path()) {
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) return false;
        if (folder == folder.parent_path()) return true;
    }
}

// As an ordinary user whose hall folder is writable but its parent not (a home folder): the
// files are made inside the folder, and a failed run leaves it as it was. Nobody runs copies of
// keldora-hall and of the stand-in emulator's folder, in a folder that every user reaches (the
// build and the source folder may be in a home folder that others may not enter).
TEST(HallToolProgram, NewWorksInAWritableFolderWhoseParentIsNot) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run keldora-hall as nobody";
    const uid_t nobody = 65534;
    const gid_t nogroup = 65534;
    ScratchDir programs;
    ::chmod(programs.path().c_str(), 0755);
    if (!othersReach(programs.path()))
        GTEST_SKIP() << "other users cannot reach " << programs.path()
                     << " (a folder above it is closed to them), so nobody could run keldora-hall there";
    const std::string hallTool = programs.file("keldora-hall");
    fs::copy_file(KELDORA_HALL_BINARY, hallTool);
    ::chmod(hallTool.c_str(), 0755);
    fs::create_directory(programs.file("emulator"));
    ::chmod(programs.file("emulator").c_str(), 0755);
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(kStandIn).parent_path())) {
        const std::string copy = programs.file("emulator/" + e.path().filename().string());
        fs::copy_file(e.path(), copy);
        ::chmod(copy.c_str(), e.path() == kStandIn ? 0755 : 0644);
    }
    const std::string standIn = programs.file("emulator/" + fs::path(kStandIn).filename().string());
    const struct {
        const char* name;
        std::vector<std::string> before;  // hall files there already
        std::vector<std::string> options;
        std::vector<std::string> environment;
        int status;
    } cases[] = {
        {"empty folder", {}, {}, {}, 0},
        {"a hall there, --force", {"KELDORA.MAP", "KELDORA.dat", "mame32p.exe"}, {"--force"}, {}, 0},
        {"the emulator fails", {}, {}, {"STAND_IN_MODE=fail"}, 2},
        {"the emulator fails, a hall there", {"KELDORA.dat"}, {"--force"}, {"STAND_IN_MODE=fail"}, 2},
    };
    for (const auto& c : cases) {
        ScratchDir work;
        ::chmod(work.path().c_str(), 0755);
        fs::create_directory(work.file("roms"));
        for (const char* f : {"robby.zip", "gridlee.zip"}) work.write(std::string("roms/") + f, "PK");
        fs::create_directory(work.file("home"));
        const std::string home = work.file("home/me");
        fs::create_directory(home);
        for (const std::string& f : c.before) kit::writeFile(home + "/" + f, "old " + f);
        for (const std::string& p : {home, home + "/KELDORA.MAP", home + "/KELDORA.dat", home + "/mame32p.exe"})
            [[maybe_unused]] const int ignored = ::lchown(p.c_str(), nobody, nogroup);
        const auto before = contentsOf(home);
        std::vector<std::string> args{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", hallTool,
                                      "new", home, "--emulator", standIn, "--rompath", work.file("roms")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Outcome r = kit::runCaptured(args, c.environment, work.path());
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.out << r.err;
        if (c.status == 0) {
            EXPECT_EQ(namesIn(home), (std::vector<std::string>{"KELDORA.MAP", "KELDORA.dat", "mame32p.exe"})) << c.name;
            EXPECT_THAT(slurp(home + "/KELDORA.dat"), testing::HasSubstr("robby,")) << c.name;
        } else {
            EXPECT_EQ(contentsOf(home), before) << c.name;
        }
        EXPECT_EQ(namesIn(work.file("home")), std::vector<std::string>{"me"}) << c.name;
    }
}

// A file that cannot be replaced (a folder in its place) stops the run before any file moves:
// the folder keeps every one of its former files, none of the new ones.
TEST(HallToolProgram, NewLeavesNoHalfMadeHallWhenAFileCannotBeReplaced) {
    ScratchDir work;
    fs::create_directory(work.file("roms"));
    work.write("roms/robby.zip", "PK");
    fs::create_directories(work.file("hall/KELDORA.dat"));
    work.write("hall/KELDORA.MAP", "my map");
    const auto before = contentsOf(work.file("hall"));
    const Outcome r = hallTool({"new", "hall", "--emulator", kStandIn, "--rompath", "roms", "--force"}, work.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, testing::HasSubstr("KELDORA.dat: a folder stands in the file's place"));
    EXPECT_EQ(contentsOf(work.file("hall")), before);
}

}  // namespace

namespace {

// A disk that takes no more (here: a file size limit of nothing): the hall is not made, and the
// message says why a file could not be written, not only that it could not.
TEST(HallToolProgram, NewOnAFullDiskSaysWhyAFileCannotBeWritten) {
    ScratchDir work;
    fs::create_directory(work.file("roms"));
    work.write("roms/robby.zip", "PK");
    // Standard error through a pipe, which the limit does not hold.
    const std::string command = std::string("trap '' XFSZ; (ulimit -f 0; exec ") + KELDORA_HALL_BINARY +
                                " new full --emulator " + kStandIn + " --rompath roms) 2>&1 >/dev/null | cat";
    const Outcome r = kit::runCaptured({"/bin/sh", "-c", command}, {}, work.file(""));
    EXPECT_THAT(r.out, testing::HasSubstr("/KELDORA.MAP: cannot be written: File too large")) << r.out << r.err;
    EXPECT_FALSE(fs::exists(work.file("full")));
}

}  // namespace

namespace {

// The games' pictures: the stand-in emulator's snapshot folder is $HOME/shots, where robby's
// picture lies flat and gridlee's in a folder of its own (the first by name counts); pong has
// none, so only the emulator can make it.
const std::string kPng("\x89PNG\r\n\x1a\n", 8);

struct PictureWork {
    ScratchDir work;
    PictureWork() {
        fs::create_directories(work.file("roms"));
        fs::create_directories(work.file("home/shots/gridlee"));
        fs::create_directories(work.file("tmp"));
        for (const char* f : {"robby.zip", "gridlee.zip", "pong.zip"}) work.write(std::string("roms/") + f, "PK");
        work.write("home/shots/robby.png", kPng + "robby");
        work.write("home/shots/gridlee/0002.png", kPng + "gridlee 2");
        work.write("home/shots/gridlee/0001.png", kPng + "gridlee 1");
    }
    // The emulator's snapshot folder as its settings name it, unexpanded; temporary folders in
    // tmp/, which must be left empty.
    std::vector<std::string> environment(std::vector<std::string> more = {}) const {
        more.insert(more.end(), {"HOME=" + work.file("home"), "STAND_IN_SNAPSHOTS=$HOME/shots", "TMPDIR=" + work.file("tmp")});
        return more;
    }
};

// Every process id in `pids` has ended (each is killed after the check, to be sure).
void expectEnded(const std::string& pids, const std::string& what) {
    for (const std::string& line : kit::readLines(pids)) {
        const pid_t p = std::stoi(line);
        EXPECT_TRUE(kit::waitUntil([&] { return ended(p); }, 10s)) << what << ": left running: " << p;
        ::kill(p, SIGKILL);
    }
}

TEST(HallToolProgram, NewCopiesTheEmulatorsPicturesAndMakesTheMissingOnes) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> environment;
        bool pongMade;
        std::string said;
    } cases[] = {
        {"copied, pong missing", {}, {}, false, "  pong  not in HOME/shots\nHint: keldora-hall pictures 'hall' --make-snapshots"},
        {"pong made", {"--make-snapshots"}, {}, true, "Pictures made (1): pong\n"},
        {"the emulator writes none", {"--make-snapshots"}, {"STAND_IN_NO_PICTURE=pong"}, false,
         "  pong  the emulator wrote no picture\n"},
        {"pong hangs", {"--make-snapshots", "--time-limit", "4"}, {"STAND_IN_HANG_PICTURE=pong"}, false,
         "  pong  the emulator gave no complete answer within 4 s (the time limit) and was stopped\n"},
    };
    for (const auto& c : cases) {
        const PictureWork w;
        std::vector<std::string> args{"new", "hall", "--emulator", kStandIn, "--rompath", "roms"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::vector<std::string> environment = c.environment;
        environment.push_back("STAND_IN_PIDS=" + w.work.file("pids"));
        const Outcome r = hallTool(args, w.work.path(), w.environment(environment));
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.out << r.err;
        EXPECT_THAT(r.out, testing::HasSubstr("Pictures copied (2): gridlee, robby\n")) << c.name;
        std::string said = c.said;
        if (const std::size_t home = said.find("HOME"); home != std::string::npos) said.replace(home, 4, w.work.file("home"));
        EXPECT_THAT(r.out, testing::HasSubstr(said)) << c.name;
        EXPECT_EQ(slurp(w.work.file("hall/snap/robby.png")), kPng + "robby") << c.name;
        EXPECT_EQ(slurp(w.work.file("hall/snap/gridlee.png")), kPng + "gridlee 1") << c.name;
        std::vector<std::string> pictures{"gridlee.png", "robby.png"};
        if (c.pongMade) pictures.insert(pictures.end() - 1, "pong.png");
        EXPECT_EQ(namesIn(w.work.file("hall/snap")), pictures) << c.name;
        if (c.pongMade) {
            const test_support::PngPicture pong = test_support::readPng(w.work.file("hall/snap/pong.png"));
            EXPECT_EQ(std::pair(pong.width, pong.height), std::pair(4, 3)) << c.name;
        }
        EXPECT_TRUE(fs::is_empty(w.work.file("tmp"))) << c.name;
        expectEnded(w.work.file("pids"), c.name);
    }
}

// `pictures` on a hall of the player's own: only snap/ changes; by default a picture there stays,
// with --all it is copied again; a short name that would be a path gets no picture anywhere, and
// what is no regular file in the snapshot folder is no picture.
TEST(HallToolProgram, PicturesTouchesNothingButSnapAndReplacesOnlyWithAll) {
    const PictureWork w;
    fs::create_directories(w.work.file("hall/snap"));
    w.work.write("hall/KELDORA.MAP", soundMap());
    w.work.write("hall/KELDORA.dat", "[GAME]\r\nrobby,Robby Roto\r\n../shots/gridlee,Gridlee\r\ngridlee,Gridlee\r\n[END]\r\n");
    w.work.write("hall/mame32p.exe", "#!/bin/sh\nexec '" + kStandIn + "' \"$@\"\n", 0755);
    w.work.write("hall/snap/robby.png", "the player's own");
    // A FIFO in the flat layout's place is passed over without waiting for a writer.
    ASSERT_EQ(::mkfifo(w.work.file("home/shots/gridlee.png").c_str(), 0644), 0);
    const auto hallBefore = contentsOf(w.work.file("hall"));
    const auto shotsBefore = contentsOf(w.work.file("home/shots"));

    Outcome r = hallTool({"pictures", "hall"}, w.work.path(), w.environment());
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_THAT(r.out, testing::HasSubstr("Pictures: 1 copied, 0 made, 1 missing, 1 already there"));
    EXPECT_THAT(r.out, testing::HasSubstr("  ../shots/gridlee  not a short name"));
    EXPECT_EQ(slurp(w.work.file("hall/snap/robby.png")), "the player's own");
    EXPECT_EQ(slurp(w.work.file("hall/snap/gridlee.png")), kPng + "gridlee 1");
    auto hallAfter = contentsOf(w.work.file("hall"));
    hallAfter.erase("snap");
    auto hallExpected = hallBefore;
    hallExpected.erase("snap");
    EXPECT_EQ(hallAfter, hallExpected);
    EXPECT_EQ(contentsOf(w.work.file("home/shots")), shotsBefore);
    EXPECT_EQ(namesIn(w.work.path()), (std::vector<std::string>{"hall", "home", "roms", "tmp"}));

    r = hallTool({"pictures", "hall", "--all"}, w.work.path(), w.environment());
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_THAT(r.out, testing::HasSubstr("Pictures copied (2): robby, gridlee\n"));
    EXPECT_EQ(slurp(w.work.file("hall/snap/robby.png")), kPng + "robby");
    EXPECT_EQ(namesIn(w.work.file("hall/snap")), (std::vector<std::string>{"gridlee.png", "robby.png"}));
}

// A signal while the emulator makes pictures (every set hangs, half its picture written): every
// run ends with its process group, no picture and no temporary folder is left, the hall's
// other files are as they were, and the status is 128 + the signal.
TEST(HallToolProgram, ASignalWhilePicturesAreMadeEndsEveryRunAndLeavesNoHalfPicture) {
    for (const int signal : {SIGINT, SIGTERM}) {
        const PictureWork w;
        Outcome made = hallTool({"new", "hall", "--emulator", kStandIn, "--rompath", "roms"}, w.work.path(),
                                {"STAND_IN_SNAPSHOTS=/no/such/folder"});
        ASSERT_EQ(made.status, 0) << made.out << made.err;
        const auto before = contentsOf(w.work.file("hall"));
        const std::string pids = w.work.file("pids"), log = w.work.file("out");
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const pid_t pid = startHallTool({"pictures", "hall", "--make-snapshots"}, w.work.path(),
                                        {"STAND_IN_SNAPSHOTS=/no/such/folder", "STAND_IN_HANG_PICTURE=robby gridlee pong",
                                         "STAND_IN_PIDS=" + pids, "TMPDIR=" + w.work.file("tmp")},
                                        out, out);
        ::close(out);
        // One run a processor, each with a child of its own.
        const std::size_t runs = std::min(3u, std::max(1u, std::thread::hardware_concurrency()));
        EXPECT_TRUE(kit::waitUntil([&] { return kit::readLines(pids).size() == 2 * runs; }, 30s)) << slurp(log);
        ::kill(pid, signal);
        EXPECT_EQ(exitOf(pid), 128 + signal) << slurp(log);
        expectEnded(pids, strsignal(signal));
        EXPECT_THAT(slurp(log), testing::HasSubstr("stopped by a signal"));
        EXPECT_FALSE(fs::exists(w.work.file("hall/snap")) && !fs::is_empty(w.work.file("hall/snap"))) << strsignal(signal);
        EXPECT_TRUE(fs::is_empty(w.work.file("tmp"))) << strsignal(signal);
        auto after = contentsOf(w.work.file("hall"));
        after.erase("snap");
        EXPECT_EQ(after, before);
    }
}

}  // namespace
