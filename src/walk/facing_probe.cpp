#include "walk/facing_probe.h"

#include <charconv>
#include <limits>

#include "walk/hall_cell.h"
#include "walk/walk_rules.h"

namespace walk {

namespace {

constexpr int kPanelTickMs = 20;
constexpr float kPanelStartHeight = 60.0f;  // twips; the panel unfolds from a thin line

void handOverToPanel(MainWindow& form, HallState& hall) {
    form.walkTimer.setInterval(0);
    form.panelTimer.setInterval(kPanelTickMs);
    form.picinfo.setVisible(true);
    form.picinfo.setWidth(0);
    form.picinfo.setHeight(kPanelStartHeight);
    hall.panelState = 1;
}

}  // namespace

std::string statusReadout(const MainWindow& form, const HallState& hall, std::int32_t buttons) {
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

int facingCodeValue(std::string_view caption) {
    std::size_t i = 0;
    while (i < caption.size() && (caption[i] == ' ' || caption[i] == '\t')) ++i;
    long long value = 0;
    for (; i < caption.size() && caption[i] >= '0' && caption[i] <= '9'; ++i) {
        value = value * 10 + (caption[i] - '0');
        if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    }
    return int(value);
}

void facingProbe(MainWindow& form, HallState& hall, const Controller& controller) {
    form.lblxy.setText(statusReadout(form, hall, controller.buttons));

    // During a move the figure's cell already names the destination, so the faced cell lies beyond
    // it and stays the same for the whole move.
    if (const std::optional<CellPlace> faced = facedCell(hall.figureColumn, hall.figureRow, form.facing))
        form.lblchr.setText(std::to_string(cellCode(hall, faced->column, faced->row)));

    const int facingCode = facingCodeValue(form.lblchr.text());
    const bool button1 = (controller.buttons & 1) != 0;
    if (!button1) return;

    if (const int machine = panelMachine(facingCode)) {
        form.lblgamename.setText(hall.games[std::size_t(machine)].title);
        form.pictitle.setVisible(false);
        handOverToPanel(form, hall);
    } else if (facingCode == cell::kTitleBoard) {
        form.pictitle.setVisible(true);
        handOverToPanel(form, hall);
    }
}

}  // namespace walk
