#include "walk/attract_mode.h"

#include <array>
#include <vector>

#include "walk/route.h"
#include "walk/walk_rules.h"

namespace walk {

namespace {

Poll toward(Facing direction) {
    Poll p;
    switch (direction) {
        case Facing::Left: p.horizontal = -1; break;
        case Facing::Right: p.horizontal = 1; break;
        case Facing::Up: p.vertical = -1; break;
        case Facing::Down: p.vertical = 1; break;
        case Facing::None: break;
    }
    return p;
}

std::int16_t codeOf(int machine) { return std::int16_t(machine + cell::kFirstMachine - 1); }

// The machines attract mode visits: those on the map whose game is a real one, by number.
std::vector<int> machinesWithGames(const HallState& hall) {
    std::array<bool, HallState::kGames> onMap{};
    for (const auto& column : hall.grid)
        for (const std::int16_t code : column)
            if (const int machine = panelMachine(code)) onMap[std::size_t(machine)] = true;
    std::vector<int> machines;
    for (int m = 1; m < HallState::kGames; ++m)
        if (onMap[std::size_t(m)] && hall.games[std::size_t(m)].isGame()) machines.push_back(m);
    return machines;
}

}  // namespace

void AttractMode::passTime(std::int64_t milliseconds) {
    if (on_) {
        waitedMs_ += milliseconds;
        if (player_->poll() != Poll{}) stop();
        return;
    }
    if (idleLimitMs_ <= 0) return;
    idleMs_ += milliseconds;
    if (idleMs_ < idleLimitMs_) return;
    on_ = true;
    waitedMs_ = 0;
}

void AttractMode::interrupt() {
    idleMs_ = 0;
    if (on_) stop();
}

void AttractMode::stop() {
    on_ = false;
    swallowing_ = true;
    idleMs_ = 0;
}

Poll AttractMode::poll() {
    if (on_) return form_->panelOpen() ? panelPoll() : walkPoll();
    const Poll p = player_->poll();
    if (p != Poll{}) idleMs_ = 0;
    if (!swallowing_) return p;
    swallowing_ = p != Poll{};
    return {};
}

Poll AttractMode::walkPoll() {
    if (panelWasOpen_) {
        // The panel has folded away: the look at the next machine starts now.
        panelWasOpen_ = false;
        waitedMs_ = 0;
    }
    const CellPlace here{hall_->figureColumn, hall_->figureRow};
    const std::vector<int> machines = machinesWithGames(*hall_);
    // A machine that no cell within reach faces is passed over; every one may be, so the
    // tries end after a round's worth.
    for (std::size_t tries = 0; tries <= machines.size(); ++tries) {
        if (target_ == 0) target_ = tour_.next(machines);
        if (target_ == 0) return {};
        const Route route = routeToFace(*hall_, here, codeOf(target_));
        switch (route.next) {
            case Route::Next::None:
                target_ = 0;
                continue;
            case Route::Next::Step:
                waitedMs_ = 0;
                return toward(route.direction);
            case Route::Next::Face:
                if (form_->facing != route.direction) {
                    waitedMs_ = 0;
                    return toward(route.direction);
                }
                if (waitedMs_ < kLookMs) return {};
                target_ = 0;
                waitedMs_ = 0;
                return {0, 0, kButton1};
        }
    }
    return {};
}

Poll AttractMode::panelPoll() {
    panelWasOpen_ = true;
    if (waitedMs_ < kShowMs) return {};
    waitedMs_ = 0;
    return {0, 0, kButton2};
}

}  // namespace walk
