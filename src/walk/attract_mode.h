// Attract mode: after a while without input the figure walks the hall by itself. A source of
// polls in front of the player's own: while attract mode is off it hands the player's polls
// on; once nothing has been held for the idle time it answers the hall's polls itself, with
// the moves and buttons a player would make: walk to the next machine of a shuffled tour by
// the walking rules, face it, press button 1 (the panel unfolds), wait, press button 2 (it
// folds). Once every machine of the hall was shown in this round (a hub shows none), it walks
// to a door and goes through, each of a hall's doors in turn, so it tours the whole building
// hall by hall. It never presses button 1 while the panel is open, so it starts no game. Any input
// of the player ends it at once; that input does nothing else, and the figure is the
// player's where it stands.
//
// Time is what the hall says has passed (passTime: each tick's milliseconds, and the time the
// ticks stood still while nothing moved), never a clock, so a game that runs (no ticks) is no
// idle time and a test runs the same every time.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include <optional>

#include "form/hall_scene.h"
#include "hall/hall_state.h"
#include "input/poll_source.h"
#include "walk/machine_tour.h"
#include "walk/route.h"
#include "walk/walk_rules.h"

namespace walk {

class AttractMode : public PollSource {
public:
    static constexpr std::uint64_t kSeed = 0x4b454c444f5241;  // the tour's seed unless given
    static constexpr int kLookMs = 600;     // facing a machine before pressing button 1
    static constexpr int kShowMs = 4000;    // from button 1 until button 2 folds the panel

    // In front of `player`, walking the figure of `form` and `hall` (read only: the hall's
    // ticks do the walking with the polls this answers).
    AttractMode(PollSource& player, const HallState& hall, const HallScene& form, std::uint64_t seed = kSeed)
        : player_(&player), hall_(&hall), form_(&form), tour_(seed), seed_(seed) {}

    // How long without input before attract mode begins; 0 (as at first) never.
    void setIdleLimit(std::int64_t milliseconds) { idleLimitMs_ = milliseconds; }
    bool on() const { return on_; }
    // The hall shown is now the one known as `hall` (its folder), with doors on `doors`: its
    // machines are toured anew, then its doors.
    void hallShown(const std::string& hall, std::vector<CellPlace> doors);
    // Off and not swallowing the input that ended it: the ticks may stand still meanwhile.
    bool waiting() const { return !on_ && !swallowing_; }
    // While waiting, the idle time left until attract mode begins; none when it never does.
    std::optional<std::int64_t> idleLeftMs() const {
        if (on_ || idleLimitMs_ <= 0) return std::nullopt;
        return idleLimitMs_ > idleMs_ ? idleLimitMs_ - idleMs_ : 0;
    }

    // A tick is about to run, `milliseconds` after the one before (or the ticks stood still
    // that long). Counts idle time and
    // begins attract mode when it reaches the limit; while it is on, looks at the player's
    // input and ends it on any.
    void passTime(std::int64_t milliseconds);
    // The player pressed something the polls do not show (a key the hall does not read): no
    // idle time, and attract mode ends.
    void interrupt();

    InputSetUp setUp() override { return player_->setUp(); }
    Poll poll() override;
    // The player's devices come and go whether or not attract mode is on.
    std::vector<DeviceChange> takeDeviceChanges() override { return player_->takeDeviceChanges(); }
    void ignoreHeldButtons() override { player_->ignoreHeldButtons(); }

private:
    void stop();
    Poll walkPoll();
    Poll panelPoll();
    // The move along `route` (a step, or a turn to face its goal), nothing while the figure
    // looks at what it faces, then button 1 (`pressed` set).
    Poll approach(const Route& route, bool& pressed);
    // The move toward the next door of this hall's round of doors, or the press that goes
    // through it; none when no door is within reach.
    std::optional<Poll> doorPoll(CellPlace here);

    PollSource* player_;
    const HallState* hall_;
    const HallScene* form_;
    MachineTour tour_;
    std::uint64_t seed_;
    std::string hallKey_;
    std::vector<CellPlace> doors_;
    std::map<std::string, MachineTour> doorTours_;  // by hall: the order its doors are gone through
    std::size_t visitedHere_ = 0;  // machines shown (or passed over) in this hall this round
    int door_ = 0;                 // the door walked to, counted from 1 (0: none chosen)
    std::int64_t idleLimitMs_ = 0;
    std::int64_t idleMs_ = 0;
    bool on_ = false;
    // The input that ended attract mode is held yet: the hall sees empty polls until it is let go.
    bool swallowing_ = false;
    int target_ = 0;              // the machine walked to (0: none chosen)
    std::int64_t waitedMs_ = 0;   // since the last move, turn or button, or the panel's folding
    bool panelWasOpen_ = false;   // the last poll was the panel's
};

}  // namespace walk
