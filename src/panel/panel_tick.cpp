#include "panel/panel_tick.h"

#include <algorithm>

#include "panel/launch_step.h"

namespace {

// The panel's full size is 5625 x 3465; it unfolds and folds in whole steps, so the
// thresholds sit just inside the last step rather than on the full size.
constexpr float kWidthStep = 800;
constexpr float kHeightStep = 200;
constexpr float kUnfoldedWidth = 5565;
constexpr float kUnfoldedHeight = 3285;
constexpr float kFoldedSize = 60;  // the strip the panel opens from and folds back to

constexpr const char* kNoGameTitle = "Machine trouble";
constexpr ui::Rgb kOffered{255, 255, 0};
constexpr ui::Rgb kDimmed{80, 80, 80};
constexpr const char* kCancelText = "Cancellation is JOY2 button or [X] button.";
constexpr const char* kCloseText = "Close is JOY2 button or [X] button.";

constexpr std::int32_t kButton1 = 1;
constexpr std::int32_t kButton2 = 2;

constexpr int kWalkInterval = 40;

namespace state {
constexpr std::int16_t kWiden = 1;
constexpr std::int16_t kHeighten = 2;
constexpr std::int16_t kCheckTitle = 3;
constexpr std::int16_t kOffer = 4;
constexpr std::int16_t kNoGame = 5;
constexpr std::int16_t kLaunch = 10;
constexpr std::int16_t kAfterGame = 30;
constexpr std::int16_t kLower = 51;
constexpr std::int16_t kNarrow = 52;
constexpr std::int16_t kClose = 53;
}  // namespace state

bool held(const Controller& controller, std::int32_t button) {
    return (controller.buttons & button) != 0;
}

}  // namespace

void panelTick(MainWindow& form, HallState& hall, Controller& controller, Launcher& launcher) {
    ui::PictureBox& panel = form.picinfo;
    ui::Label& executeLine = form.lblPLAYDISP[0];
    ui::Label& cancelLine = form.lblPLAYDISP[1];

    // Every size test is made on the size read back from the panel, never on the value
    // asked for, so a panel that holds its size differently still stops where it shows.
    switch (hall.panelState) {
    case state::kWiden:
        panel.setWidth(panel.width() + kWidthStep);
        if (panel.width() >= kUnfoldedWidth) hall.panelState = state::kHeighten;
        break;
    case state::kHeighten:
        panel.setHeight(panel.height() + kHeightStep);
        if (panel.height() >= kUnfoldedHeight) hall.panelState = state::kCheckTitle;
        break;
    case state::kCheckTitle:
        if (form.lblgamename.text() == kNoGameTitle) {
            executeLine.setColor(kDimmed);
            hall.panelState = state::kNoGame;
        } else {
            hall.panelState = state::kOffer;
        }
        break;
    case state::kOffer:
        controller.poll();
        if (held(controller, kButton1))
            hall.panelState = state::kLaunch;
        else if (held(controller, kButton2))
            hall.panelState = state::kLower;
        break;
    case state::kNoGame:
        controller.poll();
        if (held(controller, kButton2)) hall.panelState = state::kLower;
        break;
    case state::kLaunch:
        launchStep(form, hall, launcher);
        break;
    case state::kAfterGame:
        // Stays here rather than moving to the no-game state, so one opening gives at most
        // one launch and the lines are re-applied on every tick.
        executeLine.setColor(kDimmed);
        cancelLine.setText(kCloseText);
        controller.poll();
        if (held(controller, kButton2)) hall.panelState = state::kLower;
        break;
    case state::kLower:
        panel.setHeight(panel.height() - kHeightStep);
        if (panel.height() <= kFoldedSize) {
            panel.setHeight(kFoldedSize);
            hall.panelState = state::kNarrow;
        }
        break;
    case state::kNarrow:
        panel.setWidth(std::max(panel.width() - kWidthStep, 0.0f));
        if (panel.width() <= kFoldedSize) hall.panelState = state::kClose;
        break;
    case state::kClose:
        panel.setVisible(false);
        form.panelTimer.setInterval(0);
        form.walkTimer.setInterval(kWalkInterval);
        executeLine.setColor(kOffered);
        cancelLine.setText(kCancelText);
        break;
    default:
        break;
    }
}
