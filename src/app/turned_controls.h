// The stick and the direction keys as the player sees the screen: with the picture turned for a
// monitor on its side or upside down, up on the stick walks the figure up the screen, whichever
// way that is in the hall. Buttons and devices pass through unchanged.
#pragma once

#include "input/poll_source.h"
#include "ui/quarter_turn.h"

class TurnedControls : public PollSource {
public:
    explicit TurnedControls(PollSource& player) : player_(&player) {}
    void setTurns(ui::QuarterTurns turns) { turns_ = turns; }

    InputSetUp setUp() override { return player_->setUp(); }
    Poll poll() override;
    std::vector<DeviceChange> takeDeviceChanges() override { return player_->takeDeviceChanges(); }
    void ignoreHeldButtons() override { player_->ignoreHeldButtons(); }

private:
    PollSource* player_;
    ui::QuarterTurns turns_;
};
