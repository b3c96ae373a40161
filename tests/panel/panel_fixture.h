// A hall with the panel about to open: the window's controls, the shared state, a keyboard
// whose held keys a test sets, no joystick, and a launcher that records what it was asked.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "form/main_window.h"
#include "hall/hall_state.h"
#include "input/controller.h"
#include "panel/launcher.h"
#include "panel/panel_tick.h"

namespace paneltest {

class HeldKeys : public KeyState {
public:
    std::set<int> held;
    std::int16_t query(int key) override { return held.count(key) ? INT16_MIN : 0; }
};

class NoJoystick : public Joystick {
public:
    unsigned idCount() override { return 0; }
    unsigned readPosition(unsigned, JoystickPosition&) override { return 167; }
    unsigned readRange(unsigned, JoystickRange&) override { return 167; }
};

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

    LaunchResult launch(const std::string& file, const std::string& params,
                        const std::string& directory) override {
        calls.push_back({file, params, directory, panelTimer_->interval()});
        if (whileRunning) whileRunning();
        return result;
    }

private:
    const ui::Timer* panelTimer_;
};

class PanelTest : public ::testing::Test {
protected:
    PanelTest() {
        controller.joystickId = -1;  // no joystick answered at start-up
        controller.buttonKeys = {vk::kZ, vk::kX, vk::kC, vk::kV};
    }

    // What the walk tick does when button 1 fires facing a machine.
    void openForMachine(int facingCode, const std::string& title) {
        form.lblchr.setText(std::to_string(facingCode));
        form.lblgamename.setText(title);
        form.pictitle.setVisible(false);
        open();
    }

    // What the walk tick does when button 1 fires facing the title board.
    void openForTitleBoard() {
        form.lblchr.setText("6");
        form.pictitle.setVisible(true);
        open();
    }

    void tick() { panelTick(form, hall, controller, launcher); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }

    void hold(std::set<int> keys) { keys_.held = std::move(keys); }

    MainWindow form;
    HallState hall;
    HeldKeys keys_;
    NoJoystick joystick_;
    Controller controller{joystick_, keys_};
    RecordingLauncher launcher{form.panelTimer};

private:
    void open() {
        form.walkTimer.setInterval(0);
        form.panelTimer.setInterval(20);
        form.picinfo.setVisible(true);
        form.picinfo.setWidth(0);
        form.picinfo.setHeight(60);
        hall.panelState = 1;
    }
};

inline constexpr ui::Rgb kYellow{255, 255, 0};
inline constexpr ui::Rgb kGrey{80, 80, 80};
inline const std::string kCancelText = "Cancellation is JOY2 button or [X] button.";
inline const std::string kCloseText = "Close is JOY2 button or [X] button.";

}  // namespace paneltest
