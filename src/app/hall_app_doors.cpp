// The hall program's doors: drawn over their cells, and gone through with button 1 into the
// hall behind, which takes this one's place.
#include "app/hall_app.h"
#include "art/door.h"
#include "walk/door_arrival.h"
#include "walk/facing_probe.h"
#include "walk/hall_cell.h"

void HallApp::showDoors() {
    for (const Door& door : doors_.doors)
        form.addTileAt(door.column, door.row, &doorPictures_.emplace_back(art::door(door.label)));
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

    // The hall left behind goes first: its tiles, then the door pictures they showed.
    form.removeTiles();
    std::deque<ui::Picture>().swap(doorPictures_);
    folder_ = next->folder;
    held_ = HeldFolder(folder_);
    hall.grid = next->laidOut.grid;
    hall.games = next->laidOut.games;
    doors_ = std::move(next->doors);
    form.placeTiles(next->tiles, palette);
    showDoors();

    // The figure at rest beside the door that leads back, facing out of it, or at the start.
    const walk::Arrival arrival =
        next->arrival.value_or(walk::Arrival{{HallState::kStartColumn, HallState::kStartRow}, Facing::None});
    hall.figureColumn = std::int16_t(arrival.cell.column);
    hall.figureRow = std::int16_t(arrival.cell.row);
    hall.walkCount = 0;
    hall.panelState = PanelState::Idle;
    hall.noGameShown = false;
    form.facing = arrival.facing;
    form.stepsLeft = 0;
    form.standFigureOn(arrival.cell.column, arrival.cell.row);
    form.imgmy.setPicture(arrival.facing == Facing::None ? &form.figurePicture : &sprites.pose(number(arrival.facing), 0));
    form.lblxy.setText(walk::statusReadout(form, hall, buttonsBefore_));
    const std::optional<walk::CellPlace> faced = walk::facedCell(arrival.cell.column, arrival.cell.row, arrival.facing);
    walk::showFacedCode(form, hall, faced ? walk::cellCode(hall, faced->column, faced->row) : std::int16_t(0));
    // Everything on screen is new: the next frame is drawn whole.
    frames_ = ui::FrameUpdater{};
    form.damage.mark();

    trace_.hallEntered(folder_, form, hall, next->tiles, doors_.doors);
    if (!doors_.error.empty() && reportError) reportError(doors_.error);
}
