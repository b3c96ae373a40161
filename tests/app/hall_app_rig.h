// A hall program without its platform for the app's tests: polls set by the test, starts
// written down instead of run, text drawn as blocks, and the frame it shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/hall_app.h"
#include "app/trace.h"
#include "support/fixed_font.h"
#include "ui/client_area.h"
#include "ui/compositor.h"

namespace app_test {

class SetPolls : public PollSource {
public:
    InputSetUp setUp() override { return {-1, 0, 0, 0, 0}; }
    Poll poll() override { return now; }
    Poll now{};
};

class WrittenDownLauncher : public Launcher {
public:
    LaunchResult launch(const LaunchRequest& request) override {
        requests.push_back(request);
        LaunchResult r;
        r.started = true;
        r.exitStatus = 0;
        return r;
    }
    std::vector<LaunchRequest> requests;
};

// 64-bit FNV-1a over the frame's pixels: one number that changes with any pixel.
inline std::uint64_t pixelHash(const ui::Frame& frame) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::uint32_t p : frame.pixels)
        for (int b = 0; b < 4; ++b) {
            h ^= (p >> (8 * b)) & 0xFF;
            h *= 1099511628211ull;
        }
    return h;
}

struct Rig {
    explicit Rig(std::ostream& traceSink) : trace(traceSink), app(polls, launcher, font, trace) {}
    Rig() : trace(""), app(polls, launcher, font, trace) {}

    // Walk ticks with `poll` held.
    void walk(Poll poll, int ticks) {
        polls.now = poll;
        for (int i = 0; i < ticks; ++i) app.walkTimerDue();
    }
    const ui::Frame& drawn() {
        app.updateFrame(frame);
        return frame;
    }

    SetPolls polls;
    WrittenDownLauncher launcher;
    FixedFont font;
    Trace trace;
    HallApp app;
    ui::Frame frame{ui::kClientWidth, ui::kClientHeight};
};

}  // namespace app_test
