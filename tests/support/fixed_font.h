// A stand-in text rasterizer for pixel tests: every character is a solid 6 × 10 block.
#pragma once

#include <string_view>

#include "text/utf8.h"
#include "ui/text.h"

class FixedFont : public ui::TextRasterizer {
public:
    static constexpr int kAdvance = 6;
    static constexpr int kLine = 10;

    int lineHeight(const ui::Font&) override { return kLine; }
    int measure(const ui::Font&, std::string_view s) override { return kAdvance * characters(s); }
    ui::GlyphRun render(const ui::Font& f, std::string_view s) override {
        ui::GlyphRun run;
        run.width = measure(f, s);
        run.height = kLine;
        run.coverage.assign(std::size_t(run.width) * run.height, 255);
        // Blanks draw nothing, so tests can see where words are.
        int x = 0;
        for (std::size_t i = 0; i < s.size(); i += utf8::shownLength(s.substr(i))) {
            if (s[i] == ' ')
                for (int y = 0; y < kLine; ++y)
                    for (int k = 0; k < kAdvance; ++k) run.coverage[std::size_t(y) * run.width + x + k] = 0;
            x += kAdvance;
        }
        return run;
    }

    static int characters(std::string_view s) {
        int n = 0;
        for (std::size_t i = 0; i < s.size(); i += utf8::shownLength(s.substr(i))) ++n;
        return n;
    }
};
