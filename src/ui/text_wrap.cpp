#include <string>
#include <string_view>
#include <vector>

#include "text/utf8.h"
#include "ui/text.h"

namespace ui {

namespace {

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Breaks one line without line breaks into pieces no wider than `width`.
void wrapLine(TextRasterizer& raster, const Font& font, std::string_view line, int width,
              std::vector<std::string>& out) {
    while (!line.empty()) {
        if (raster.measure(font, line) <= width) {
            out.emplace_back(line);
            return;
        }
        // The longest prefix that fits, in whole characters (widths grow with the prefix,
        // so a binary search over the character boundaries finds it).
        std::vector<std::size_t> ends;
        for (std::size_t i = 0; i < line.size();) {
            i += utf8::shownLength(line.substr(i));
            ends.push_back(i);
        }
        std::size_t lo = 0, hi = ends.size();  // ends[0..lo) fit, ends[hi..) do not
        while (lo < hi) {
            const std::size_t mid = (lo + hi) / 2;
            if (raster.measure(font, trimBlanks(line.substr(0, ends[mid]))) <= width)
                lo = mid + 1;
            else
                hi = mid;
        }
        std::size_t fit = lo == 0 ? 0 : ends[lo - 1];
        if (fit == 0) fit = utf8::shownLength(line);  // even one character is too wide: show it alone
        // Prefer to break at the last blank within the part that fits.
        std::size_t cut = fit;
        if (fit < line.size() && line[fit] != ' ') {
            const std::size_t blank = line.substr(0, fit).rfind(' ');
            if (blank != std::string_view::npos && !trimBlanks(line.substr(0, blank)).empty()) cut = blank;
        }
        out.emplace_back(trimBlanks(line.substr(0, cut)));
        line.remove_prefix(cut);
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    }
}

}  // namespace

std::vector<std::string> wrapText(TextRasterizer& raster, const Font& font, std::string_view text,
                                  int width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0;; ++i) {
        if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
            const std::string_view line = text.substr(start, i - start);
            if (line.empty())
                lines.emplace_back();
            else
                wrapLine(raster, font, line, width, lines);
            if (i == text.size()) break;
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    return lines;
}

}  // namespace ui
