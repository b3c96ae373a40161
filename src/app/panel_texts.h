// The panel's two lines as the settings' keys make them: with the hall's own keys (Z and X)
// the words the panel has always shown ("Execution is JOY1 button or [Z] button."); with
// others, the keys that work and "button 1"/"button 2" for a stick or a controller
// ("Execution is button 1 or [Left Ctrl].").
#pragma once

#include <string>

#include "form/hall_scene.h"
#include "input/button_map.h"

struct PanelTexts {
    std::string execute = panel_lines::kExecute;
    std::string cancel = panel_lines::kCancel;
    std::string close = panel_lines::kClose;

    bool operator==(const PanelTexts&) const = default;
};

PanelTexts panelTexts(const ButtonMap& map);

// Puts `texts` on the form's panel.
void showPanelTexts(HallScene& form, const PanelTexts& texts);
