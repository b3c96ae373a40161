// A hall to walk in: the window's controls, the shared state, a controller over fake keys
// and no joystick, and the figure placed on a cell.
#pragma once

#include <set>
#include <string>

#include "form/info_panel.h"
#include "form/hall_scene.h"
#include "form/picture_stores.h"
#include "hall/hall_state.h"
#include "support/controller_fakes.h"
#include "input/joystick_and_keys.h"
#include "input/polled_input.h"
#include "walk/walk_tick.h"

namespace walktest {

// Where the figure stands at rest on a cell.
inline float restLeft(int column) { return float(column * 960 - 720); }
inline float restTop(int row) { return float(row * 960 - 1140); }

// The sprite sets are painted once and only read afterwards, so every test shares one
// store, as the whole program does.
inline FigureSprites& sharedSprites() {
    static FigureSprites store;
    return store;
}

struct WalkRig {
    HallScene form;
    HallState hall;
    fakes::Joysticks joysticks;
    fakes::Keys keys;
    JoystickAndKeys controller{joysticks, keys};
    PolledInput input{controller};
    FigureSprites& sprites = sharedSprites();

    // The state the start-up sequence leaves: keys assigned, no joystick, the start cell.
    WalkRig() {
        controller.setUp();
        hall.placeFigureAtStart();
    }

    void tick() { walkTick(form, hall, input, sprites); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) tick();
    }
    void hold(std::set<int> held) { keys.held = std::move(held); }
    void release() { keys.held.clear(); }

    void put(int column, int row, std::int16_t code) {
        hall.grid[std::size_t(column)][std::size_t(row)] = code;
    }
    // Puts the figure at rest on a cell, as if it had walked there.
    void standAt(int column, int row) {
        hall.figureColumn = std::int16_t(column);
        hall.figureRow = std::int16_t(row);
        form.imgmy.setLeft(restLeft(column));
        form.imgmy.setTop(restTop(row));
    }

    std::string pose() const { return form.imgmy.picture()->name(); }
    bool walking() const {
        return form.walkTimer.interval() == HallScene::kWalkTickMs && form.panelTimer.interval() == 0;
    }

    // What the panel does when it has folded away: hides itself and hands back to walkTimer.
    void closePanel() { info_panel::close(form); }
};

}  // namespace walktest
