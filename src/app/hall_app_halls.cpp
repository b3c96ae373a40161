// The hall program's halls: one shown with its doors drawn over their cells (at start-up, in a
// replay, behind a door), the figure placed in it, and a door gone through with button 1 into
// the hall behind, which takes this one's place.
#include "app/hall_app.h"
#include <iostream>

#include "art/door.h"
#include "hall/game_picture_files.h"
#include "walk/door_arrival.h"
#include "walk/facing_probe.h"
#include "walk/hall_cell.h"

void HallApp::showHall(const HallState& laidOut, const std::vector<TilePlacement>& tiles, DoorList doors) {
    form.removeTiles();
    std::deque<ui::Picture>().swap(doorPictures_);
    hall.grid = laidOut.grid;
    hall.games = laidOut.games;
    doors_ = std::move(doors);
    placeDoors(doors_.doors, hall.grid);
    form.placeTiles(tiles, palette);
    std::vector<walk::CellPlace> doorCells;
    for (const Door& door : doors_.doors) doorCells.push_back({door.column, door.row});
    // Known by its folder's absolute name, however it was come to.
    attract_.hallShown(playedFolder(), std::move(doorCells));
    // The doors' own tiles, in front of the map's.
    for (const Door& door : doors_.doors)
        form.addTileAt(door.column, door.row, &doorPictures_.emplace_back(art::door(door.label)));
    tiles_ = tiles;
    loadPictures();
    frames_ = ui::FrameUpdater{};
    form.damage.mark();
}

void HallApp::readPicturesThrough(ui::PictureFileReader& reader) { pictures_ = std::make_unique<PictureLoader>(reader); }

void HallApp::loadPictures() {
    picturesPassedOver_ = 0;
    if (!pictures_) return;
    std::vector<PictureLoader::Wanted> wanted;
    if (hasPictureFolder(folder_)) {
        // The games of the machines the map placed, each once.
        std::set<std::string> asked;
        for (const auto& column : hall.grid)
            for (const std::int16_t code : column) {
                const int machine = code - cell::kFirstMachine + 1;
                if (code < cell::kFirstMachine || machine >= HallState::kGames) continue;
                const GameEntry& game = hall.games[std::size_t(machine)];
                if (!game.isGame() || !asked.insert(game.shortName).second) continue;
                if (std::optional<std::string> file = gamePictureFile(folder_, game.shortName))
                    wanted.push_back({game.shortName, std::move(*file)});
            }
    }
    const bool any = !wanted.empty();
    pictures_->load(std::move(wanted));
    if (!any) return;
    waitingForPictures_ = true;
}

void HallApp::showLoadedPictures() {
    if (!pictures_ || !waitingForPictures_) return;
    for (PictureLoader::Loaded& loaded : pictures_->take()) {
        if (loaded.picture) {
            form.gamePictures.show(form, hall, tiles_, loaded.shortName, std::move(*loaded.picture));
            continue;
        }
        ++picturesPassedOver_;
        if (picturesReported_.insert(loaded.path).second)
            std::cerr << "keldora: " << loaded.path << ": " << loaded.error << "; the cabinet shows its own screen"
                      << std::endl;
    }
    if (pictures_->busy()) return;
    waitingForPictures_ = false;
    trace_.pictures(form.gamePictures.shown(), picturesPassedOver_);
}

void HallApp::placeFigure(walk::CellPlace cell, Facing facing) {
    hall.placeFigure(cell.column, cell.row);
    form.facing = facing;
    form.stepsLeft = 0;
    form.standFigureOn(cell.column, cell.row);
    form.imgmy.setPicture(facing == Facing::None ? &form.figurePicture : &sprites.pose(number(facing), 0));
}

void HallApp::standAt(const walk::Arrival& arrival) {
    placeFigure(arrival.cell, arrival.facing);
    form.lblxy.setText(walk::statusReadout(form, hall, buttonsBefore_));
    const std::optional<walk::CellPlace> faced = walk::facedCell(arrival.cell.column, arrival.cell.row, arrival.facing);
    walk::showFacedCode(form, hall, faced ? walk::cellCode(hall, faced->column, faced->row) : std::int16_t(0));
}

void HallApp::enterFacedDoor(const std::optional<Poll>& poll) {
    // Only a tick at rest polls; a press counts once, however long it is held.
    if (!poll) return;
    const bool pressed = (poll->buttons & kButton1) && !(buttonsBefore_ & kButton1);
    buttonsBefore_ = poll->buttons;
    if (!pressed || form.panelOpen()) return;
    if (const auto door = walk::facedDoor(doors_.doors, hall.figureColumn, hall.figureRow, form.facing))
        goThrough(*door);
}

void HallApp::goThrough(std::size_t index) {
    const Door door = doors_.doors[index];
    // The door's target is relative to this hall's folder, wherever it was moved meanwhile.
    folder_ = held_.now(folder_);
    std::string where = folder_.doorListFile();
    if (index < doors_.lines.size()) where.append(1, ':').append(std::to_string(doors_.lines[index]));
    std::string error;
    std::optional<EnteredHall> next = entrance_->enter(folder_, door, where, error);
    if (!next) {
        if (reportError) reportError(error);
        return;
    }

    folder_ = next->folder;
    held_ = HeldFolder(folder_);
    showHall(next->laidOut, next->tiles, std::move(next->doors));

    // The figure at rest beside the door that leads back, facing out of it, or at the start.
    const walk::Arrival arrival =
        next->arrival.value_or(walk::Arrival{{HallState::kStartColumn, HallState::kStartRow}, Facing::None});
    standAt(arrival);

    trace_.hallEntered(folder_, form, hall, next->tiles, doors_.doors);
    if (!doors_.error.empty() && reportError) reportError(doors_.error);
}
