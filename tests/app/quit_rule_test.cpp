#include "app/quit_rule.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    QuitRule rule;
    EndKind end;
    bool allowed;
    int status;
};

// Under anyway every end ends the program as it always has (status 0, 1 for the display);
// hold lets the player end it only by the held button; never not at all. Signals and the
// display always end it, and under a lock each end has its own status.
TEST(QuitRule, EachRuleAllowsItsEndsAndGivesTheirStatus) {
    const Case cases[] = {
        {QuitRule::Anyway, EndKind::Window, true, 0},
        {QuitRule::Anyway, EndKind::DoubleClick, true, 0},
        {QuitRule::Anyway, EndKind::HeldQuit, true, 0},
        {QuitRule::Anyway, EndKind::Signal, true, 0},
        {QuitRule::Anyway, EndKind::DisplayLost, true, 1},
        {QuitRule::Hold, EndKind::Window, false, 0},
        {QuitRule::Hold, EndKind::DoubleClick, false, 0},
        {QuitRule::Hold, EndKind::HeldQuit, true, 3},
        {QuitRule::Hold, EndKind::Signal, true, 4},
        {QuitRule::Hold, EndKind::DisplayLost, true, 5},
        {QuitRule::Never, EndKind::Window, false, 0},
        {QuitRule::Never, EndKind::DoubleClick, false, 0},
        {QuitRule::Never, EndKind::HeldQuit, false, 3},
        {QuitRule::Never, EndKind::Signal, true, 4},
        {QuitRule::Never, EndKind::DisplayLost, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.rule) << " " << int(c.end));
        EXPECT_EQ(quitAllowed(c.rule, c.end), c.allowed);
        EXPECT_EQ(quitStatus(c.rule, c.end), c.status);
    }
}

}  // namespace
