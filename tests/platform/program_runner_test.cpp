#include "platform/program_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "hall_tool/output_lines.h"

namespace {

using namespace std::chrono_literals;

bool running(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// Whether process `pid` has gone within the time (looked for every few milliseconds).
bool goneWithin(int pid, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (running(pid))
        if (std::chrono::steady_clock::now() > until) return false;
        else ::usleep(5000);
    return true;
}

// The program's answer counts once it has exited: a child it left holding its standard
// output open is not waited for, and is ended with its group.
TEST(ProgramRunner, TheAnswerEndsWhenTheProgramExitsWhateverItsLeftoversHoldOpen) {
    platform::PosixProgramRunner runner;
    std::string error;
    const auto started = std::chrono::steady_clock::now();
    const auto out = runner.start({"sh", "-c", "sleep 600 & echo $!; echo answer"}, 60s, error);
    ASSERT_TRUE(out) << error;
    std::vector<std::string> lines;
    EXPECT_EQ(hall_tool::readLines(*out, [&](const std::string& line) { lines.push_back(line); }), "");
    EXPECT_EQ(out->finish({0}), "");
    EXPECT_LT(std::chrono::steady_clock::now() - started, 30s) << "the leftover's open output was waited for";
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "answer");
    const int leftover = std::stoi(lines[0]);
    EXPECT_TRUE(goneWithin(leftover, 30s)) << "the leftover child runs on";
    ::kill(leftover, SIGKILL);
}

// The watch (the first start's window) stops a program as a signal does: its group is ended,
// the output fails with the reason, and nothing more is started.
TEST(ProgramRunner, TheWatchStopsTheProgramAndItsGroup) {
    int news[2];
    ASSERT_EQ(::pipe2(news, O_CLOEXEC), 0);
    platform::PosixProgramRunner runner;
    int asked = 0;
    runner.watch(news[0], [&] {
        ++asked;
        return true;
    });
    std::string error;
    const auto out = runner.start({"sh", "-c", "sleep 600 & echo $!; wait"}, 60s, error);
    ASSERT_TRUE(out) << error;
    char line[32] = {};
    std::size_t got = 0;
    while (got == 0 || line[got - 1] != '\n') {
        const std::size_t n = out->read(line + got, sizeof line - 1 - got);
        ASSERT_GT(n, 0u) << out->error();
        got += n;
    }
    const int child = std::atoi(line);
    ASSERT_EQ(::write(news[1], "x", 1), 1);  // the window has news: the user closed it
    char rest[64];
    EXPECT_EQ(out->read(rest, sizeof rest), 0u);
    EXPECT_EQ(out->finish({0}), "sh -c: stopped from the window");
    EXPECT_GE(asked, 1);
    EXPECT_TRUE(runner.stopped());
    EXPECT_EQ(runner.stopSignal(), 0);
    EXPECT_TRUE(goneWithin(child, 30s)) << "the program's child runs on";
    EXPECT_EQ(runner.start({"true"}, 60s, error), nullptr);
    EXPECT_EQ(error, "true: not started: stopped from the window");
    ::kill(child, SIGKILL);
    ::close(news[0]);
    ::close(news[1]);
}

}  // namespace
