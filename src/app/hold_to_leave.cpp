/*
 * Builds a hidden note from nested boxes and, told the time passed after each tick, shows it and
 * then asks for the end as the hold grows, starting over when full screen ends or the panel is
 * open.
 */
#include "app/hold_to_leave.h"

#include "ui/panel_colours.h"

namespace {

using ui::kPanelNavy;
using ui::kPanelYellow;

// Centred on the hall's 12000 × 9000 twips, a 2-pixel frame round the ground.
constexpr float kWidth = 7800, kHeight = 1080, kBorder = 30;
// In twips: left is (12000 - 7800) / 2 = 2100 and top is (9000 - 1080) / 2 = 3960.
constexpr float kLeft = (12000 - kWidth) / 2, kTop = (9000 - kHeight) / 2;

}  // namespace

HoldToLeave::HoldToLeave(HallScene& form)
    : frame_(form.damage, kLeft, kTop, kWidth, kHeight, false, kPanelYellow, nullptr),
      ground_(form.damage, kBorder, kBorder, kWidth - 2 * kBorder, kHeight - 2 * kBorder, true, kPanelNavy, nullptr),
      text_(form.damage, 0, 240, kWidth - 2 * kBorder, kHeight - 2 * kBorder - 240, true, kNoteText,
            ui::Font{"ＭＳ Ｐゴシック", 12, true, ui::Charset::Japanese}, kPanelYellow, ui::Align::Center) {
    ground_.items = {&text_};
    frame_.boxes = {&ground_};
    form.hallBox.boxes.push_back(&frame_);  // in front of the panel too
}

void HoldToLeave::setFullScreen(bool on) {
    fullScreen_ = on;
    if (!on) letGo();
}

void HoldToLeave::timePassed(std::int32_t buttons, bool panelFolded, std::int64_t passedMs) {
    // Time with the panel open is not read into the hold, so it does not count towards leaving.
    if (!fullScreen_ || !panelFolded) {
        letGo();
        return;
    }
    const std::int64_t heldMs = hold_.read(buttons, passedMs);
    // At 999 ms the note is still hidden; at 1000 it shows.
    frame_.setVisible(heldMs >= kNoteAfterMs);
    leaving_ = heldMs >= kLeaveHallHold.ms;
}

void HoldToLeave::letGo() {
    hold_.release();
    frame_.setVisible(false);
}
