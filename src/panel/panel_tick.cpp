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

constexpr std::int32_t kButton1 = 1;
constexpr std::int32_t kButton2 = 2;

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
    case PanelState::Widen:
        panel.setWidth(panel.width() + kWidthStep);
        if (panel.width() >= kUnfoldedWidth) hall.panelState = PanelState::Heighten;
        break;
    case PanelState::Heighten:
        panel.setHeight(panel.height() + kHeightStep);
        if (panel.height() >= kUnfoldedHeight) hall.panelState = PanelState::CheckTitle;
        break;
    case PanelState::CheckTitle:
        if (hall.noGameShown) {
            executeLine.setColor(panel_lines::kDimmed);
            hall.panelState = PanelState::NoGame;
        } else {
            hall.panelState = PanelState::Offer;
        }
        break;
    case PanelState::Offer:
        controller.poll();
        if (held(controller, kButton1))
            hall.panelState = PanelState::Launch;
        else if (held(controller, kButton2))
            hall.panelState = PanelState::Lower;
        break;
    case PanelState::NoGame:
        controller.poll();
        if (held(controller, kButton2)) hall.panelState = PanelState::Lower;
        break;
    case PanelState::Launch:
        launchStep(form, hall, launcher);
        break;
    case PanelState::AfterGame:
        // Stays here rather than moving to the no-game state, so one opening gives at most
        // one launch and the lines are re-applied on every tick.
        executeLine.setColor(panel_lines::kDimmed);
        cancelLine.setText(panel_lines::kClose);
        controller.poll();
        if (held(controller, kButton2)) hall.panelState = PanelState::Lower;
        break;
    case PanelState::Lower:
        panel.setHeight(panel.height() - kHeightStep);
        if (panel.height() <= kFoldedSize) {
            panel.setHeight(kFoldedSize);
            hall.panelState = PanelState::Narrow;
        }
        break;
    case PanelState::Narrow:
        panel.setWidth(std::max(panel.width() - kWidthStep, 0.0f));
        if (panel.width() <= kFoldedSize) hall.panelState = PanelState::Close;
        break;
    case PanelState::Close:
        panel.setVisible(false);
        form.panelTimer.setInterval(0);
        form.walkTimer.setInterval(MainWindow::kWalkTickMs);
        executeLine.setColor(panel_lines::kOffered);
        cancelLine.setText(panel_lines::kCancel);
        break;
    default:
        break;
    }
}
