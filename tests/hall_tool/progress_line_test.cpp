// The progress line of `keldora-hall new`: its text, when it is redrawn and how it is wiped.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "hall_tool/progress_line.h"

namespace {

using hall_tool::ProgressLine;
using namespace std::chrono_literals;

TEST(ProgressText, CountsOfKnownAndNotYetKnownTotals) {
    EXPECT_EQ(hall_tool::progressText("verifying sets", 12, 40), "verifying sets: 12/40");
    EXPECT_EQ(hall_tool::progressText("listing the emulator's machines", 1234, 0), "listing the emulator's machines: 1234");
    EXPECT_EQ(hall_tool::progressText("verifying sets", 0, 5), "verifying sets: 0/5");
}

struct Recorded {
    std::vector<std::string> writes;
    std::chrono::steady_clock::time_point now{};
    std::unique_ptr<ProgressLine> line = std::make_unique<ProgressLine>(
        [this](std::string_view text) { writes.emplace_back(text); }, [this] { return now; });
};

TEST(ProgressLine, RedrawsInPlaceAtMostEveryTenthOfASecondButAlwaysAStepsFirstAndLastCount) {
    Recorded r;
    r.line->show("verifying sets", 1, 4);  // a step's first count
    r.now += 40ms;
    r.line->show("verifying sets", 2, 4);  // too soon
    r.now += 70ms;
    r.line->show("verifying sets", 3, 4);  // 110 ms after the last drawing
    r.now += 1ms;
    r.line->show("verifying sets", 4, 4);  // the last count
    r.line->show("reading the sets' titles", 1, 4);  // a new step at once
    r.line->clear();
    r.line->clear();  // nothing left to wipe
    EXPECT_THAT(r.writes, testing::ElementsAre("\r\033[Kkeldora-hall: verifying sets: 1/4",
                                               "\r\033[Kkeldora-hall: verifying sets: 3/4",
                                               "\r\033[Kkeldora-hall: verifying sets: 4/4",
                                               "\r\033[Kkeldora-hall: reading the sets' titles: 1/4", "\r\033[K"));
}

TEST(ProgressLine, ALineLeftShowingIsWipedWhenTheLineEnds) {
    Recorded r;
    r.line->show("listing the emulator's machines", 7, 0);
    r.line.reset();
    EXPECT_THAT(r.writes, testing::ElementsAre("\r\033[Kkeldora-hall: listing the emulator's machines: 7", "\r\033[K"));

    Recorded quiet;
    quiet.line.reset();
    EXPECT_TRUE(quiet.writes.empty());
}

}  // namespace
