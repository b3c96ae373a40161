// A hall with the panel about to open: the window's controls, the shared state, a keyboard
// whose held keys a test sets, no joystick, and a launcher that records what it was asked.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "form/info_panel.h"
#include "form/hall_scene.h"
#include "hall/hall_state.h"
#include "input/joystick_and_keys.h"
#include "input/polled_input.h"
#include "panel/launcher.h"
#include "panel/panel_tick.h"
#include "support/controller_fakes.h"
#include "walk/facing_probe.h"

namespace paneltest {

struct LaunchCall {
    std::string file, params, directory;
    int panelTimerInterval;  // the panel tick's interval while the program ran
};

class RecordingLauncher : public Launcher {
public:
    explicit RecordingLauncher(const ui::Timer& panelTimer) : panelTimer_(&panelTimer) {}

    std::vector<LaunchCall> calls;
    std::function<void()> whileRunning;  // what the user does while the program runs
    LaunchResult result = exitedWith(0);

    static LaunchResult exitedWith(int status) {
        LaunchResult r;
        r.started = true;
        r.exitStatus = status;
        return r;
    }

    LaunchResult launch(const LaunchRequest& request) override {
        calls.push_back({request.file, request.params, request.directory, panelTimer_->interval()});
        if (whileRunning) whileRunning();
        return result;
    }

private:
    const ui::Timer* panelTimer_;
};

class PanelTest : public ::testing::Test {
protected:
    PanelTest() {
        controller.setUp();  // no joystick answers
    }

    // What the walk tick does when button 1 fires facing a machine.
    void openForMachine(int facingCode, const std::string& title) {
        walk::showFacedCode(form, hall, std::int16_t(facingCode));
        GameEntry entry;
        entry.title = title;
        info_panel::openForGame(form, hall, entry);
    }

    // What the walk tick does when button 1 fires facing the title board.
    void openForTitleBoard() {
        walk::showFacedCode(form, hall, cell::kTitleBoard);
        info_panel::openForTitleCard(form, hall);
    }

    void tick() { panelTick(form, hall, input, launcher, folder); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }

    void hold(std::set<int> keys) { keys_.held = std::move(keys); }

    HallScene form;
    HallState hall;
    fakes::Keys keys_;
    fakes::Joysticks joystick_;  // none: no id answers
    JoystickAndKeys controller{joystick_, keys_};
    PolledInput input{controller};
    RecordingLauncher launcher{form.panelTimer};
    HallFolder folder;  // the working directory
};

inline constexpr ui::Rgb kYellow = panel_lines::kOffered;
inline constexpr ui::Rgb kGrey = panel_lines::kDimmed;
inline const std::string kCancelText = panel_lines::kCancel;
inline const std::string kCloseText = panel_lines::kClose;

}  // namespace paneltest
