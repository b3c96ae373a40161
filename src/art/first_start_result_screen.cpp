#include "art/first_start_result_screen.h"

#include <algorithm>

#include "art/art.h"
#include "art/bitmap_font.h"
#include "art/canvas.h"
#include "ui/panel_colours.h"

namespace art {
namespace {

using ui::kPanelYellow;
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kOlive{128, 128, 0};

constexpr int kPanelWidth = 760, kPanelHeight = 560;
constexpr int kMargin = 24;      // inside the panel, left and right
constexpr int kLineStep = kFontRows + 5;

// `text` broken at spaces into lines no wider than `room` pixels; a word wider than that is
// broken where it must (a long path). Leading spaces are kept on every line it makes.
std::vector<std::string> wrapped(const std::string& text, int room, const TextStyle& style) {
    const std::size_t indentLength = text.find_first_not_of(' ');
    if (indentLength == std::string::npos) return {""};
    const std::string indent = text.substr(0, indentLength);
    std::vector<std::string> lines;
    std::string line = indent;
    auto fits = [&](const std::string& s) { return textWidth(s, style) <= room; };
    std::size_t at = indentLength;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        at = end + 1;
        const bool fresh = line.size() == indent.size();
        if (fits(line + (fresh ? "" : " ") + word)) {
            line += (fresh ? "" : " ") + word;
            continue;
        }
        if (!fresh) lines.push_back(line);
        line = indent;
        // Too wide for a line of its own: as much of it as fits, line after line.
        while (!word.empty() && !fits(indent + word)) {
            std::size_t take = std::max<std::size_t>(1, word.size() - 1);
            // Never inside a character of several bytes.
            auto inside = [&](std::size_t at) { return at < word.size() && (word[at] & 0xC0) == 0x80; };
            while (take > 1 && (inside(take) || !fits(indent + word.substr(0, take)))) --take;
            lines.push_back(indent + word.substr(0, take));
            word.erase(0, take);
        }
        line += word;
    }
    lines.push_back(line);
    return lines;
}

void drawLines(Canvas& c, int x, int y, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        const Rgb colour = line.starts_with(' ') ? kPanelYellow : kWhite;
        drawText(c, x, y, line, TextStyle{colour, 1, 1, false});
        y += kLineStep;
    }
}

}  // namespace

ui::Picture firstStartResultScreen(std::string_view heading, const std::vector<std::string>& body,
                                   const std::vector<std::string>& footer) {
    ui::Picture screen = hallBackground();
    screen.setName("first start result");
    Canvas c(screen);
    const int x = (c.width() - kPanelWidth) / 2;
    const int y = (c.height() - kPanelHeight) / 2;
    c.blit(panelFrame(kPanelWidth, kPanelHeight), x, y);

    TextStyle headingStyle{kPanelYellow, 2, 2, true};
    if (textWidth(heading, headingStyle) > kPanelWidth - 2 * kMargin) headingStyle.scaleX = headingStyle.scaleY = 1;
    drawText(c, x + (kPanelWidth - textWidth(heading, headingStyle)) / 2, y + 24, heading, headingStyle);
    c.hline(x + 30, x + kPanelWidth - 31, y + 56, kOlive);

    const int room = kPanelWidth - 2 * kMargin;
    const TextStyle plain{kWhite, 1, 1, false};
    std::vector<std::string> foot;
    for (const std::string& line : footer)
        for (std::string& part : wrapped(line, room, plain)) foot.push_back(std::move(part));
    std::vector<std::string> lines;
    for (const std::string& line : body)
        for (std::string& part : wrapped(line, room, plain)) lines.push_back(std::move(part));

    const int top = y + 72;
    const int footTop = y + kPanelHeight - 20 - int(foot.size()) * kLineStep;
    const std::size_t fit = std::size_t(std::max(0, (footTop - kLineStep - top) / kLineStep));
    if (lines.size() > fit && fit > 0) {
        lines.resize(fit - 1);
        lines.push_back("(more in the report)");
    }
    drawLines(c, x + kMargin, top, lines);
    drawLines(c, x + kMargin, footTop, foot);
    return screen;
}

}  // namespace art
