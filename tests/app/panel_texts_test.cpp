/*
 * Checks the words that name the keys of buttons 1 and 2 on the panel and in the error window.
 * Each case gives a button map; the three lines from panelTexts and the one from closingWords must
 * match the texts in the table exactly. The old wording depends on the keys of both buttons
 * together.
 */
#include "app/panel_texts.h"

#include <gtest/gtest.h>

#include "input/button_words.h"
#include "input/virtual_keys.h"

namespace {

// Entry 0 is button 1 and entry 1 is button 2; the rest of the map keeps its defaults.
ButtonMap keysFor1And2(std::vector<int> one, std::vector<int> two) {
    ButtonMap map;
    map.keys[0] = std::move(one);
    map.keys[1] = std::move(two);
    return map;
}

struct Case {
    ButtonMap map;
    PanelTexts panel;
    std::string closing;  // the error window's line
};

// The hall's own keys keep the words they have always had; any others are named, with
// "button 1"/"button 2" for the devices' buttons.
TEST(PanelTexts, NameTheKeysThatWorkAndKeepTheOldWordsForTheHallsOwn) {
    // With [Left Ctrl]/[Z] on button 1, button 2 loses its JOY2 words too, though it still has
    // [X].
    const Case cases[] = {
        {ButtonMap{}, PanelTexts{}, ""},
        {keysFor1And2({vk::kZ}, {vk::kX}),
         {"Execution is JOY1 button or [Z] button.", "Cancellation is JOY2 button or [X] button.",
          "Close is JOY2 button or [X] button."},
         ""},
        {keysFor1And2({vk::kLeftCtrl}, {vk::kLeftAlt}),
         {"Execution is button 1 or [Left Ctrl].", "Cancellation is button 2 or [Left Alt].",
          "Close is button 2 or [Left Alt]."},
         "Closes with button 1, button 2, [Left Ctrl] or [Left Alt]."},
        {keysFor1And2({vk::kLeftCtrl, vk::kZ}, {vk::kX}),
         {"Execution is button 1 or [Left Ctrl]/[Z].", "Cancellation is button 2 or [X].", "Close is button 2 or [X]."},
         "Closes with button 1, button 2, [Left Ctrl]/[Z] or [X]."},
        {keysFor1And2({}, {}),
         {"Execution is button 1.", "Cancellation is button 2.", "Close is button 2."},
         "Closes with button 1 or button 2."},
    };
    for (const Case& c : cases) {
        const PanelTexts texts = panelTexts(c.map);
        EXPECT_EQ(texts.execute, c.panel.execute);
        EXPECT_EQ(texts.cancel, c.panel.cancel);
        EXPECT_EQ(texts.close, c.panel.close);
        EXPECT_EQ(closingWords(c.map), c.closing);
    }
}

}  // namespace
