// The hall program's halls: one shown with its doors drawn over their cells (at start-up, in a
// replay, behind a door), the figure placed in it, and a door gone through with button 1 into
// the hall behind, which takes this one's place.
#include "app/hall_app.h"
#include "art/door.h"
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
    // The doors' own tiles, in front of the map's.
    for (const Door& door : doors_.doors)
        form.addTileAt(door.column, door.row, &doorPictures_.emplace_back(art::door(door.label)));
    frames_ = ui::FrameUpdater{};
    form.damage.mark();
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
