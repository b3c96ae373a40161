#include "walk/facing_probe.h"

#include <charconv>

#include "form/info_panel.h"
#include "input/poll.h"
#include "walk/hall_cell.h"
#include "walk/walk_rules.h"

namespace walk {

std::string statusReadout(const HallScene& form, const HallState& hall, std::int32_t buttons) {
    // Written into one buffer: the readout is rebuilt on every tick.
    char text[96];
    char* at = text;
    char* const end = text + sizeof text;
    // Positions are whole twips at rest and after every step, so they print without a
    // decimal point; adding 0 keeps a zero from printing as "-0".
    auto put = [&](auto value) { at = std::to_chars(at, end, value).ptr; };
    auto separate = [&](char c) {
        if (at != end) *at++ = c;
    };
    put(form.imgmy.left() + 0.0f);
    separate(':');
    put(form.imgmy.top() + 0.0f);
    separate(':');
    put(hall.figureColumn);
    separate(':');
    put(hall.figureRow);
    separate(':');
    put(cellCode(hall, hall.figureColumn, hall.figureRow));
    separate(',');
    put(buttons);
    return std::string(text, at);
}

void showFacedCode(HallScene& form, HallState& hall, std::int16_t code) {
    hall.facedCode = code;
    form.lblchr.setText(std::to_string(code));
}

void facingProbe(HallScene& form, HallState& hall, const PolledInput& input) {
    const std::int32_t buttons = input.last().buttons;
    form.lblxy.setText(statusReadout(form, hall, buttons));

    // During a move the figure's cell already names the destination, so the faced cell lies beyond
    // it and stays the same for the whole move.
    if (const std::optional<CellPlace> faced = facedCell(hall.figureColumn, hall.figureRow, form.facing))
        showFacedCode(form, hall, cellCode(hall, faced->column, faced->row));

    const int facingCode = hall.facedCode;
    const bool button1 = (buttons & kButton1) != 0;
    if (!button1) return;

    if (const int machine = panelMachine(facingCode))
        info_panel::openForGame(form, hall, hall.games[std::size_t(machine)]);
    else if (facingCode == cell::kTitleBoard)
        info_panel::openForTitleCard(form, hall);
}

}  // namespace walk
