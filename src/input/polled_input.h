// The hall's end of the input seam: takes a poll from its source when a tick asks for one and
// keeps the last, since the status readout shows its buttons on the ticks that take none and
// the trace tells which ticks took one.
#pragma once

#include <cstdint>

#include "input/poll_source.h"

class PolledInput {
public:
    explicit PolledInput(PollSource& source) : source_(&source) {}

    InputSetUp setUp() { return source_->setUp(); }
    const Poll& poll() {
        last_ = source_->poll();
        ++count_;
        return last_;
    }

    std::vector<DeviceChange> takeDeviceChanges() { return source_->takeDeviceChanges(); }
    // The input right now, read between ticks: neither kept nor counted.
    Poll peek() { return source_->poll(); }
    // The buttons held now were held for something else (leaving a game): see
    // PollSource::ignoreHeldButtons.
    void ignoreButtonsUntilReleased() { source_->ignoreHeldButtons(); }

    // The last poll taken (all 0 before the first).
    const Poll& last() const { return last_; }
    // How many polls have been taken.
    std::uint64_t count() const { return count_; }

private:
    PollSource* source_;
    Poll last_{};
    std::uint64_t count_ = 0;
};
