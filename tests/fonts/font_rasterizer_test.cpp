// The fonts as the hall draws them: bold labels are bold whether or not the family has a bold
// face of its own.
#include <gtest/gtest.h>

#include <numeric>

#include "platform/font_rasterizer.h"

namespace {

long ink(const ui::GlyphRun& run) { return std::accumulate(run.coverage.begin(), run.coverage.end(), 0L); }

}  // namespace

// The Japanese UI face (IPAPGothic standing in, which has no bold face: fontconfig offers its
// regular face with "embolden") and the Western one (DejaVu Sans, which has a bold face).
TEST(Fonts, ABoldLabelCarriesClearlyMoreInkThanARegularOne) {
    platform::FontRasterizer fonts;
    const std::string text = "KELDORA   Version 0.02.30 beta";
    for (const auto& [face, charset] : {std::pair{"ＭＳ Ｐゴシック", ui::Charset::Japanese},
                                        std::pair{"MS Sans Serif", ui::Charset::Western}}) {
        SCOPED_TRACE(face);
        const long regular = ink(fonts.render(ui::Font{face, 9, false, charset}, text));
        const long bold = ink(fonts.render(ui::Font{face, 9, true, charset}, text));
        ASSERT_GT(regular, 0);
        EXPECT_GT(bold * 100, regular * 115) << "bold " << bold << ", regular " << regular;
    }
}
