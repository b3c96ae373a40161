// The hall's end of the input seam: what it keeps, and whom it tells of the buttons held to
// leave a game.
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

TEST(PolledInput, ButtonsHeldToLeaveAGameAreTheSourcesToIgnore) {
    struct Source : ListedPolls {
        using ListedPolls::ListedPolls;
        int told = 0;
        void ignoreHeldButtons() override { ++told; }
    } source({{0, 0, 3}});
    PolledInput input(source);
    input.ignoreButtonsUntilReleased();
    EXPECT_EQ(source.told, 1);
    EXPECT_EQ(input.poll(), (Poll{0, 0, 3})) << "what the source answers is what the hall takes";
}

TEST(PolledInput, APeekBetweenTicksIsNeitherKeptNorCounted) {
    ListedPolls source({{0, 0, 1}, {0, 0, 3}});
    PolledInput input(source);
    input.poll();
    EXPECT_EQ(input.peek(), (Poll{0, 0, 3})) << "the buttons as they are";
    EXPECT_EQ(input.last(), (Poll{0, 0, 1}));
    EXPECT_EQ(input.count(), 1u);
}

}  // namespace
