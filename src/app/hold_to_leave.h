// Leaving the hall from the stick: in full screen there is no close button and a cabinet may
// have no keyboard, so holding button 2 with the panel folded ends the program. After the
// first second a note over the hall says what will happen; letting go before the end takes
// it away, and the hall is as it was. Time is what the caller says has passed (the walk
// ticks' milliseconds), so it is the same in every run of the same polls.
#pragma once

#include <cstdint>

#include "form/hall_scene.h"
#include "input/button_hold.h"
#include "ui/control.h"

class HoldToLeave {
public:
    // How long button 2 is held before the note shows.
    static constexpr std::int64_t kNoteAfterMs = 1000;
    static constexpr const char* kNoteText = "Keep holding button 2 to leave KELDORA.\r\nLet go to stay.";

    // Places the note, hidden, over everything in the form's hall.
    explicit HoldToLeave(HallScene& form);
    HoldToLeave(const HoldToLeave&) = delete;
    HoldToLeave& operator=(const HoldToLeave&) = delete;

    // Whether the hall fills the screen; leaving full screen lets go of the hold.
    void setFullScreen(bool on);
    // After every walk tick, `passedMs` after the one before: the buttons the hall last read
    // and whether the panel is folded.
    void timePassed(std::int32_t buttons, bool panelFolded, std::int64_t passedMs);

    // Button 2 has been held long enough: the program ends.
    bool leaving() const { return leaving_; }
    bool noteShown() const { return frame_.visible(); }

private:
    void letGo();

    bool fullScreen_ = false;
    bool leaving_ = false;
    ButtonHold hold_{kLeaveHallHold.buttons};
    // A yellow frame around a navy ground, the panel's colours.
    ui::PictureBox frame_;
    ui::PictureBox ground_;
    ui::Label text_;
};
