#include "walk/facing_probe.h"

#include <charconv>
#include <limits>

#include "walk/hall_cell.h"
#include "walk/walk_rules.h"

namespace walk {

namespace {

constexpr int kPanelTickMs = 20;
constexpr float kPanelStartHeight = 60.0f;  // twips; the panel unfolds from a thin line

void handOverToPanel(formmain& form, mdl_kd& kd) {
    form.tim1.setInterval(0);
    form.tim2.setInterval(kPanelTickMs);
    form.picinfo.setVisible(true);
    form.picinfo.setWidth(0);
    form.picinfo.setHeight(kPanelStartHeight);
    kd.infostate = 1;
}

}  // namespace

std::string statusReadout(const formmain& form, const mdl_kd& kd, std::int32_t joybutton) {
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
    put(kd.myx);
    separate(':');
    put(kd.myy);
    separate(':');
    put(cellCode(kd, kd.myx, kd.myy));
    separate(',');
    put(joybutton);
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

void facingProbe(formmain& form, mdl_kd& kd, const Get_Controller& controller) {
    form.lblxy.setText(statusReadout(form, kd, controller.joybutton));

    // During a move myx and myy already name the destination, so the faced cell lies beyond
    // it and stays the same for the whole move.
    if (const std::optional<CellPlace> faced = facedCell(kd.myx, kd.myy, form.mydir))
        form.lblchr.setText(std::to_string(cellCode(kd, faced->column, faced->row)));

    const int facingCode = facingCodeValue(form.lblchr.text());
    const bool button1 = (controller.joybutton & 1) != 0;
    if (!button1) return;

    if (const int machine = panelMachine(facingCode)) {
        form.lblgamename.setText(kd.gamelist[std::size_t(machine)].gamename);
        form.pictitle.setVisible(false);
        handOverToPanel(form, kd);
    } else if (facingCode == cell::kTitleBoard) {
        form.pictitle.setVisible(true);
        handOverToPanel(form, kd);
    }
}

}  // namespace walk
