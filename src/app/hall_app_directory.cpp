// The hall program's directory: button 3 opens it over the hall, the stick and the keys move in
// it, and going to a game takes the figure to it, in whatever hall of the building it stands,
// with the panel open.
#include <iostream>

#include "app/hall_app.h"
#include "form/info_panel.h"
#include "walk/facing_probe.h"
#include "walk/route.h"

namespace {

// How many of the lines shown the trace names.
constexpr std::size_t kTracedLines = 10;

std::unique_ptr<GameDirectory> filed(std::vector<BuildingGame> games, const std::vector<GameKey>& favourites,
                                     const std::vector<GameKey>& recent) {
    auto directory = std::make_unique<GameDirectory>(std::move(games));
    directory->setSections(favourites, recent);
    return directory;
}

}  // namespace

void HallApp::readBuildingInBackground() {
    readWanted_ = true;
    // Begun once the first frame is shown, so that it takes nothing from it.
    if (shown_) startReading();
}

void HallApp::startReading() {
    if (!readWanted_ || reading_.valid() || building_) return;
    // The sections are given before the hall runs; the list is filed with them on its thread.
    reading_ = std::async(std::launch::async, [start = folder_, favourites = favourites_, recent = recent_] {
        BuildingGames read = readBuildingGames(start);
        return std::make_pair(filed(std::move(read.games), favourites, recent), std::move(read.problems));
    });
}

void HallApp::setBuildingGames(std::vector<BuildingGame> games) {
    building_ = filed(std::move(games), favourites_, recent_);
}

void HallApp::setDirectorySections(std::vector<GameKey> favourites, std::vector<GameKey> recent) {
    favourites_ = std::move(favourites);
    recent_ = std::move(recent);
    if (building_) building_->setSections(favourites_, recent_);
}

void HallApp::takeBuildingGames() {
    // The list shown stays as it is while the directory is open.
    if (directoryOpen() || !reading_.valid() || reading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    auto [games, problems] = reading_.get();
    for (const std::string& problem : problems)
        if (reportDirectoryProblem) reportDirectoryProblem(problem);
    building_ = std::move(games);
    building_->setSections(favourites_, recent_);  // those given since the reading began
}

GameDirectory& HallApp::directory() {
    if (building_) return *building_;
    if (!thisHall_) {
        std::vector<BuildingGame> games;
        addHallGames(games, hall, folder_, hallFolderName(folder_));
        thisHall_ = filed(std::move(games), favourites_, recent_);
    }
    return *thisHall_;
}

void HallApp::showDirectory(const char* what) {
    GameDirectory& shown = directory();
    const bool reading = !building_ && reading_.valid();
    directoryView_.show(shown, reading ? "reading the other halls" : "");
    trace_.directory(what, shown.filter(), directoryView_.shownTitles(shown, kTracedLines), shown.chosenGame(),
                     shown.gameCount());
}

void HallApp::openDirectoryOnButton3(const std::optional<Poll>& poll) {
    // At rest only: a move begun on this tick goes on.
    if (!poll || !(poll->buttons & kButton3) || (buttonsBefore_ & kButton3) || form.panelOpen() || form.stepsLeft != 0)
        return;
    // Favourites and the games played last, as the play history has them now.
    const auto keys = [](const std::vector<PlayedGame>& games) {
        std::vector<GameKey> keys;
        for (const PlayedGame& g : games) keys.push_back({g.folder, g.shortName});
        return keys;
    };
    setDirectorySections(keys(played.favourites()), keys(played.recentlyPlayed()));
    thisHall_.reset();  // the hall shown may have changed since
    directory().setFilter("");
    upDown_ = {};
    leftRight_ = {};
    showDirectory("open");
}

void HallApp::closeDirectory(bool byKey) {
    GameDirectory& shown = directory();
    trace_.directory("close", shown.filter(), directoryView_.shownTitles(shown, kTracedLines), shown.chosenGame(),
                     shown.gameCount(), std::nullopt, byKey);
    directoryView_.hide();
}

void HallApp::directoryTick() {
    const Poll& poll = input.poll();
    const std::int32_t pressed = poll.buttons & ~buttonsBefore_;
    buttonsBefore_ = poll.buttons;
    GameDirectory& shown = directory();
    if (pressed & (kButton2 | kButton3)) {
        closeDirectory(false);
        return;
    }
    if (pressed & kButton1) {
        goToChosenGame(false);
        return;
    }
    const std::size_t before = shown.chosen();
    if (const int step = upDown_.read(poll.vertical)) shown.move(step);
    if (const int step = leftRight_.read(poll.horizontal)) step < 0 ? shown.previousInitial() : shown.nextInitial();
    if (shown.chosen() != before) showDirectory("line");
}

bool HallApp::typed(std::string_view text) {
    if (!directoryOpen()) return false;
    if (text == "\r") {
        goToChosenGame(true);
        return true;
    }
    if (text == "\x1b") {
        closeDirectory(true);
        return true;
    }
    GameDirectory& shown = directory();
    if (text == "\b") {
        shown.eraseLast();
    } else {
        // The letter keys are the hall's buttons too: those held as they type count as none.
        input.ignoreButtonsUntilReleased();
        shown.type(text);
    }
    showDirectory("filter");
    return true;
}

void HallApp::goToChosenGame(bool byKey) {
    GameDirectory& shown = directory();
    if (!shown.chosenGame()) return;
    const BuildingGame game = *shown.chosenGame();
    folder_ = held_.now(folder_);
    const bool sameHall = folder_.path == game.hall.path || folder_.isSameFolderAs(game.hall);
    trace_.directory("go", shown.filter(), directoryView_.shownTitles(shown, kTracedLines), &game, shown.gameCount(),
                     !sameHall, byKey);
    directoryView_.hide();
    // Button 1, held to go there, is no press in the panel that opens (Return is no button).
    if (!byKey) input.ignoreButtonsUntilReleased();

    walk::CellPlace from{hall.figureColumn, hall.figureRow};
    std::vector<TilePlacement> tiles;
    if (!sameHall) {
        std::string error;
        std::optional<EnteredHall> next = entrance_->enterFolder(game.hall, error);
        if (!next) {
            if (reportError) reportError("the directory cannot go to " + game.title + ": " + error);
            return;
        }
        folder_ = next->folder;
        held_ = HeldFolder(folder_);
        tiles = next->tiles;
        showHall(next->laidOut, next->tiles, std::move(next->doors));
        from = {HallState::kStartColumn, HallState::kStartRow};
        placeFigure(from, Facing::None);
    }
    const std::int16_t code = std::int16_t(game.machine + cell::kFirstMachine - 1);
    const std::optional<walk::Arrival> place = walk::placeToFace(hall, from, code);
    if (place) standAt(*place);
    else if (!sameHall) standAt({from, Facing::None});
    if (!sameHall) trace_.hallEntered(folder_, form, hall, tiles, doors_.doors);
    if (!place) {
        if (reportError) reportError("the directory cannot go to " + game.title + ": no cell of its hall faces its machine");
        return;
    }
    info_panel::openForGame(form, hall, hall.games[std::size_t(game.machine)]);
}
