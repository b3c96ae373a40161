#include "panel/panel_tick.h"

#include "form/info_panel.h"
#include "panel/launch_step.h"

namespace {

bool held(const Poll& poll, std::int32_t button) {
    return (poll.buttons & button) != 0;
}

}  // namespace

void panelTick(HallScene& form, HallState& hall, PolledInput& input, Launcher& launcher, const HallFolder& folder) {
    ui::PictureBox& panel = form.picinfo;
    ui::Label& executeLine = form.lblPLAYDISP[0];
    ui::Label& cancelLine = form.lblPLAYDISP[1];

    using info_panel::kSteps;
    switch (hall.panelState) {
    case PanelState::Widen:
        if (info_panel::widen(panel, kSteps.width)) hall.panelState = PanelState::Heighten;
        break;
    case PanelState::Heighten:
        if (info_panel::heighten(panel, kSteps.height)) hall.panelState = PanelState::CheckTitle;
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
        if (const Poll& poll = input.poll(); held(poll, kButton1))
            hall.panelState = PanelState::Launch;
        else if (held(poll, kButton2))
            hall.panelState = PanelState::Lower;
        break;
    case PanelState::NoGame:
        if (held(input.poll(), kButton2)) hall.panelState = PanelState::Lower;
        break;
    case PanelState::Launch:
        launchStep(form, hall, launcher, folder);
        break;
    case PanelState::AfterGame:
        // Stays here rather than moving to the no-game state, so one opening gives at most
        // one launch and the lines are re-applied on every tick.
        executeLine.setColor(panel_lines::kDimmed);
        cancelLine.setText(form.closeText);
        if (held(input.poll(), kButton2)) hall.panelState = PanelState::Lower;
        break;
    case PanelState::Lower:
        if (info_panel::lower(panel, kSteps.height)) hall.panelState = PanelState::Narrow;
        break;
    case PanelState::Narrow:
        if (info_panel::narrow(panel, kSteps.width)) hall.panelState = PanelState::Close;
        break;
    case PanelState::Close:
        info_panel::close(form);
        break;
    default:
        break;
    }
}
