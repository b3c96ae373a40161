#include "walk/attract_mode.h"

#include <array>
#include <numeric>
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

void AttractMode::hallShown(const std::string& hall, std::vector<CellPlace> doors) {
    hallKey_ = hall;
    doors_ = std::move(doors);
    visitedHere_ = 0;
    target_ = 0;
    door_ = 0;
    tour_.startOver();
}

Poll AttractMode::approach(const Route& route, bool& pressed) {
    if (route.next == Route::Next::Step || form_->facing != route.direction) {
        waitedMs_ = 0;
        return toward(route.direction);
    }
    if (waitedMs_ < kLookMs) return {};
    waitedMs_ = 0;
    pressed = true;
    return {0, 0, kButton1};
}

std::optional<Poll> AttractMode::doorPoll(CellPlace here) {
    MachineTour& doorTour = doorTours_.try_emplace(hallKey_, seed_).first->second;
    std::vector<int> doors(doors_.size());
    std::iota(doors.begin(), doors.end(), 1);
    for (std::size_t tries = 0; tries <= doors.size(); ++tries) {
        if (door_ == 0) door_ = doorTour.next(doors);
        const Route route = routeToFaceCell(*hall_, here, doors_[std::size_t(door_ - 1)]);
        if (route.next == Route::Next::None) {
            door_ = 0;
            continue;
        }
        bool pressed = false;
        const Poll p = approach(route, pressed);
        if (pressed) door_ = 0;
        return p;
    }
    return std::nullopt;
}

Poll AttractMode::walkPoll() {
    if (panelWasOpen_) {
        // The panel has folded away: the look at the next machine starts now.
        panelWasOpen_ = false;
        waitedMs_ = 0;
    }
    const CellPlace here{hall_->figureColumn, hall_->figureRow};
    const std::vector<int> machines = machinesWithGames(*hall_);
    // Every machine of this hall shown this round: on through a door, where one is within
    // reach; else the machines once more.
    if (!doors_.empty() && visitedHere_ >= machines.size()) {
        if (const std::optional<Poll> p = doorPoll(here)) return *p;
        visitedHere_ = 0;
    }
    // A machine that no cell within reach faces is passed over; every one may be, so the
    // tries end after a round's worth.
    for (std::size_t tries = 0; tries <= machines.size(); ++tries) {
        if (target_ == 0) target_ = tour_.next(machines);
        if (target_ == 0) return {};
        const Route route = routeToFace(*hall_, here, codeOf(target_));
        if (route.next == Route::Next::None) {
            target_ = 0;
            ++visitedHere_;
            continue;
        }
        bool pressed = false;
        const Poll p = approach(route, pressed);
        if (pressed) {
            target_ = 0;
            ++visitedHere_;
        }
        return p;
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
