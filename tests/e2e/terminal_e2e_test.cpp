// Started from a terminal, the program hands the terminal's foreground to a game while it runs,
// as a shell does: the game can read the terminal (a wrapper that prompts), Ctrl-C typed there
// reaches the game and not the hall, and the hall takes the terminal back when the game ends.
// The terminal is a pseudo-terminal the test opens.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include "e2e/harness.h"

using namespace e2e;

namespace {

class PseudoTerminal {
public:
    PseudoTerminal() : master_(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) name_ = ptsname(master_);
    }
    ~PseudoTerminal() {
        if (master_ >= 0) close(master_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& name() const { return name_; }
    // Typed at the terminal.
    void type(const std::string& text) const { ASSERT_EQ(write(master_, text.data(), text.size()), ssize_t(text.size())); }
    // The process group in the terminal's foreground.
    pid_t foreground() const { return tcgetpgrp(master_); }

private:
    int master_;
    std::string name_;
};

TEST(Terminal, AGameHasTheTerminalWhileItRunsAndTheHallTakesItBackAfter) {
    PseudoTerminal terminal;
    ASSERT_FALSE(terminal.name().empty());
    HallFiles files = hallWithLongGame();
    // A wrapper that asks for a line, then a game that runs until Ctrl-C.
    files.emulator = "#!/bin/sh\nread answer\necho \"$answer\" > answer.txt\nexec sleep 1000\n";
    Hall hall(RunOptions{.terminal = terminal.name()}, files);
    openThePanelOfMachineOne(hall);
    EXPECT_EQ(terminal.foreground(), hall.pid());
    {
        HeldKey z(hall, "z");
        ASSERT_TRUE(waitUntil([&] { return terminal.foreground() != hall.pid(); })) << "the game never got the terminal";
    }

    terminal.type("player one\n");
    EXPECT_TRUE(waitUntil([&] { return hall.readFile("answer.txt") == "player one\n"; }))
        << "the game could not read the terminal";
    terminal.type("\x03");  // Ctrl-C

    const json launch = hall.waitFor([](const json& j) { return j["ev"] == "launch"; });
    EXPECT_EQ(launch["signal"], SIGINT);
    hall.waitForTick([](const json& j) { return j["infostate"] == 30; });
    EXPECT_TRUE(hall.running()) << "Ctrl-C reached the hall";
    EXPECT_EQ(terminal.foreground(), hall.pid());
    kill(hall.pid(), SIGTERM);
    EXPECT_EQ(hall.waitExit(), 0);
}

}  // namespace
