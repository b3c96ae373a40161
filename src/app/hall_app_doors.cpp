// The hall program's doors: drawn over their cells, and gone through with button 1 into the
// hall behind, which takes this one's place.
#include "app/hall_app.h"
#include "walk/door_arrival.h"
#include "walk/facing_probe.h"
#include "walk/hall_cell.h"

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
    placeFigure(arrival.cell, arrival.facing);
    form.lblxy.setText(walk::statusReadout(form, hall, buttonsBefore_));
    const std::optional<walk::CellPlace> faced = walk::facedCell(arrival.cell.column, arrival.cell.row, arrival.facing);
    walk::showFacedCode(form, hall, faced ? walk::cellCode(hall, faced->column, faced->row) : std::int16_t(0));

    trace_.hallEntered(folder_, form, hall, next->tiles, doors_.doors);
    if (!doors_.error.empty() && reportError) reportError(doors_.error);
}
