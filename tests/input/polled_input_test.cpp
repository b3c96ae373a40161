// The hall's end of the input seam: what it keeps, and the buttons it lets go of after they
// were held to leave a game.
#include "input/polled_input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Answers each poll with the next of its list (the last one again once the list is done).
class ListedPolls : public PollSource {
public:
    explicit ListedPolls(std::vector<Poll> polls) : polls_(std::move(polls)) {}
    InputSetUp setUp() override { return {}; }
    Poll poll() override { return polls_[std::min(next_++, polls_.size() - 1)]; }

private:
    std::vector<Poll> polls_;
    std::size_t next_ = 0;
};

TEST(PolledInput, ButtonsHeldToLeaveAGameReadAsLetGoUntilNoneIsHeld) {
    ListedPolls source({{1, 0, 3}, {0, -1, 1}, {0, 0, 0}, {0, 0, 2}});
    PolledInput input(source);
    input.ignoreButtonsUntilReleased();
    EXPECT_EQ(input.poll(), (Poll{1, 0, 0})) << "the stick still steers";
    EXPECT_EQ(input.poll(), (Poll{0, -1, 0})) << "button 1 is still held from before";
    EXPECT_EQ(input.poll(), (Poll{0, 0, 0}));
    EXPECT_EQ(input.poll(), (Poll{0, 0, 2})) << "pressed anew, a button counts";
    EXPECT_EQ(input.last(), (Poll{0, 0, 2}));
    EXPECT_EQ(input.count(), 4u);
}

TEST(PolledInput, APeekBetweenTicksIsNeitherKeptNorCounted) {
    ListedPolls source({{0, 0, 1}, {0, 0, 3}});
    PolledInput input(source);
    input.poll();
    input.ignoreButtonsUntilReleased();
    EXPECT_EQ(input.peek(), (Poll{0, 0, 3})) << "the buttons as they are";
    EXPECT_EQ(input.last(), (Poll{0, 0, 1}));
    EXPECT_EQ(input.count(), 1u);
}

}  // namespace
