#include "panel/launch_step.h"

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "panel_fixture.h"

namespace paneltest {
namespace {

struct FacingCase {
    std::int16_t code;           // the code of the faced cell
    std::optional<int> entry;    // the game entry whose short name is launched, if any
};

class LaunchStep : public PanelTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(LaunchStep, TheFacingCodeChoosesTheGameOrNothing) {
    const FacingCase& c = GetParam();
    for (int n = 0; n < HallState::kGames; ++n)
        hall.games[std::size_t(n)].shortName = "rom" + std::to_string(n);
    walk::showFacedCode(form, hall, c.code);
    hall.panelState = PanelState::Launch;
    form.panelTimer.setInterval(HallScene::kPanelTickMs);
    const std::uint64_t panelTimerStarts = form.panelTimer.generation();

    launchStep(form, hall, launcher, folder);

    if (c.entry) {
        ASSERT_EQ(launcher.calls.size(), 1u);
        EXPECT_EQ(launcher.calls[0].file, "./mame32p.exe");
        EXPECT_EQ(launcher.calls[0].params, "rom" + std::to_string(*c.entry));
        EXPECT_EQ(launcher.calls[0].directory, "");
        EXPECT_EQ(launcher.calls[0].panelTimerInterval, 0);
    } else {
        EXPECT_EQ(launcher.calls.size(), 0u);
    }
    EXPECT_EQ(hall.panelState, PanelState::AfterGame);
    EXPECT_EQ(form.panelTimer.interval(), 20);
    EXPECT_EQ(form.panelTimer.generation(), panelTimerStarts + 2) << "stopped and restarted either way";
}

// A hall folder that is not the working directory: the emulator is the same ./mame32p.exe,
// started in that folder.
TEST_F(PanelTest, TheEmulatorStartsInTheHallFolder) {
    hall.games[1].shortName = "pacman";
    for (const auto& [path, directory] : std::vector<std::pair<std::string, std::string>>{
             {"halls/mine", "halls/mine"}, {"/srv/hall/", "/srv/hall/"}, {".", ""}}) {
        SCOPED_TRACE(path);
        launcher.calls.clear();
        folder.path = path;
        walk::showFacedCode(form, hall, 10);
        hall.panelState = PanelState::Launch;
        launchStep(form, hall, launcher, folder);
        ASSERT_EQ(launcher.calls.size(), 1u);
        EXPECT_EQ(launcher.calls[0].file, "./mame32p.exe");
        EXPECT_EQ(launcher.calls[0].params, "pacman");
        EXPECT_EQ(launcher.calls[0].directory, directory);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LaunchStep,
    ::testing::Values(FacingCase{12, 3}, FacingCase{10, 1}, FacingCase{39, 30},
                      FacingCase{9, 0},  // entry 0 is part of the table
                      FacingCase{6, std::nullopt},  // the title board
                      FacingCase{40, std::nullopt}, FacingCase{8, std::nullopt},
                      FacingCase{0, std::nullopt}, FacingCase{-12, std::nullopt},
                      FacingCase{std::numeric_limits<std::int16_t>::max(), std::nullopt},
                      FacingCase{std::numeric_limits<std::int16_t>::min(), std::nullopt}));

}  // namespace
}  // namespace paneltest
