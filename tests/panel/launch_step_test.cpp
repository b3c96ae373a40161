#include "panel/launch_step.h"

#include <optional>

#include "panel_fixture.h"

namespace paneltest {
namespace {

struct FacingCase {
    const char* caption;         // the facing code as lblchr holds it
    std::optional<int> entry;    // the game entry whose short name is launched, if any
};

class LaunchStep : public PanelTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(LaunchStep, TheFacingCodeChoosesTheGameOrNothing) {
    const FacingCase& c = GetParam();
    for (int n = 0; n < HallState::kGames; ++n)
        hall.games[std::size_t(n)].shortName = "rom" + std::to_string(n);
    form.lblchr.setText(c.caption);
    hall.panelState = 10;
    form.panelTimer.setInterval(20);
    const std::uint64_t panelTimerStarts = form.panelTimer.generation();

    launchStep(form, hall, launcher);

    if (c.entry) {
        ASSERT_EQ(launcher.calls.size(), 1u);
        EXPECT_EQ(launcher.calls[0].file, "./mame32p.exe");
        EXPECT_EQ(launcher.calls[0].params, "rom" + std::to_string(*c.entry));
        EXPECT_EQ(launcher.calls[0].directory, "");
        EXPECT_EQ(launcher.calls[0].panelTimerInterval, 0);
    } else {
        EXPECT_EQ(launcher.calls.size(), 0u);
    }
    EXPECT_EQ(hall.panelState, 30);
    EXPECT_EQ(form.panelTimer.interval(), 20);
    EXPECT_EQ(form.panelTimer.generation(), panelTimerStarts + 2) << "stopped and restarted either way";
}

INSTANTIATE_TEST_SUITE_P(
    Table, LaunchStep,
    ::testing::Values(FacingCase{"12", 3}, FacingCase{"10", 1}, FacingCase{"39", 30},
                      FacingCase{"9", 0},  // entry 0 is part of the table
                      FacingCase{"6", std::nullopt},  // the title board
                      FacingCase{"40", std::nullopt}, FacingCase{"8", std::nullopt},
                      FacingCase{"0", std::nullopt}, FacingCase{"", std::nullopt},
                      FacingCase{"  12", 3}, FacingCase{"\t12", 3}, FacingCase{"12x", 3},
                      FacingCase{"1 2", std::nullopt},  // reading stops at the blank: 1
                      FacingCase{"-12", std::nullopt}, FacingCase{"+12", std::nullopt},
                      FacingCase{"012", 3}, FacingCase{"99999999999999999999999", std::nullopt}));

}  // namespace
}  // namespace paneltest
