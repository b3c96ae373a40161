/*
 * Makes the panel's lines from the button map and puts them on the form; buttons count from 0 in
 * the map but from 1 in the words, so button 0 reads as button 1.
 */
#include "app/panel_texts.h"

#include "input/button_words.h"

namespace {

// "Execution is button 1 or [Left Ctrl].", or without a key "Execution is button 1.".
std::string line(const char* what, const ButtonMap& map, int button) {
    const std::string keys = keyWords(map, button);
    return std::string(what) + " is button " + std::to_string(button + 1) + (keys.empty() ? "" : " or " + keys) + ".";
}

}  // namespace

PanelTexts panelTexts(const ButtonMap& map) {
    // Empty braces leave the defaults of PanelTexts.
    if (ownKeysForButtons1And2(map)) return {};
    return {line("Execution", map, 0), line("Cancellation", map, 1), line("Close", map, 1)};
}

void showPanelTexts(HallScene& form, const PanelTexts& texts) {
    form.lblPLAYDISP[0].setText(texts.execute);
    form.lblPLAYDISP[1].setText(texts.cancel);
    form.cancelText = texts.cancel;
    form.closeText = texts.close;
}
