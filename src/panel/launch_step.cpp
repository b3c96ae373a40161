#include "panel/launch_step.h"

namespace {

constexpr long kFirstMachineCode = cell::kFirstMachine - 1;  // machine n has code n + 9

}  // namespace

void launchStep(HallScene& form, HallState& hall, Launcher& launcher, const HallFolder& folder) {
    form.panelTimer.setInterval(0);

    const long code = hall.facedCode;
    if (code != cell::kTitleBoard) {
        const long machine = code - kFirstMachineCode;
        if (machine >= 0 && machine < HallState::kGames)
            launcher.launch(launchRequest(HallFolder::emulatorCommand(), hall.games[std::size_t(machine)].shortName,
                                          folder.directory()));
    }

    form.panelTimer.setInterval(HallScene::kPanelTickMs);
    hall.panelState = PanelState::AfterGame;
}
