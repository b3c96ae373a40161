/*
 * Checks the tables that say which frame pixels a row of screen pixels shows when the frame is
 * scaled by scale / divisor. A Coverage entry names one frame pixel and the weight its right
 * neighbour gets, which is enough when magnifying; a Shares entry holds a first frame pixel and a
 * weight for each one from there on, as making smaller needs. The tests add the weights up per
 * frame pixel and per screen pixel, and compare the shares with a separately computed box filter.
 * Ranges of screen pixels are half-open.
 */
#include "ui/coverage_table.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/box_filter.h"

using ui::Coverage;
using ui::coverageTable;
using ui::kFullCoverage;

// Frame pixel 0 ends at 1.8 on the screen, so screen pixel 1, from 1 to 2, has 0.2 of its width in
// frame pixel 1: {0, 51}. Screen pixel 2 lies wholly in frame pixel 1: {1, 0}.
TEST(CoverageTable, NinePixelsForFiveBlendOnlyWhereTwoMeet) {
    // 800 → 1440 (1920 × 1080 full screen): a pixel is 1.8 screen pixels.
    const std::vector<Coverage> expected{{0, 0}, {0, 51}, {1, 0}, {1, 102}, {2, 0}, {2, 154}, {3, 0}, {3, 205}, {4, 0}};
    EXPECT_EQ(coverageTable(9, 5, 800, 0, 9), expected);
    // Any stretch of the row is the same as that part of the whole.
    const std::vector<Coverage> whole = coverageTable(9, 5, 800, 0, 1440);
    EXPECT_EQ(coverageTable(9, 5, 800, 700, 705), std::vector<Coverage>(whole.begin() + 700, whole.begin() + 705));
}

TEST(CoverageTable, EveryPixelCoversItsShareAndTwoMeetInOneBlendedPixelAtMost) {
    struct Case { int scale, divisor, length; };
    const Case cases[] = {
        {9, 5, 800},    // 1920 × 1080
        {32, 25, 800},  // 1366 × 768
        {12, 5, 600},   // 2560 × 1440
        {8, 5, 600},    // 1280 × 1024
        {3, 1, 10},     // a whole factor never blends
        {1, 1, 10},
        {7, 3, 6},
    };
    for (const Case& c : cases) {
        const std::string shown = std::to_string(c.scale) + "/" + std::to_string(c.divisor);
        const int screen = (c.length * c.scale + c.divisor - 1) / c.divisor;
        const std::vector<Coverage> table = coverageTable(c.scale, c.divisor, c.length, 0, screen);
        ASSERT_EQ(int(table.size()), screen) << shown;
        std::vector<int> covered(std::size_t(c.length), 0), blended(std::size_t(c.length), 0), pure(std::size_t(c.length), 0);
        int previous = 0;
        for (const Coverage& e : table) {
            ASSERT_TRUE(e.first == previous || e.first == previous + 1) << shown;  // in order, none skipped
            previous = e.first;
            // What the neighbour does not get belongs to the first pixel. The scaled length is
            // whole in these cases, so the last screen pixel ends with the last frame pixel and
            // has no neighbour to blend with.
            covered[std::size_t(e.first)] += kFullCoverage - e.second;
            if (e.second == 0) {
                ++pure[std::size_t(e.first)];
            } else {
                ASSERT_LT(e.second, kFullCoverage) << shown;
                covered[std::size_t(e.first) + 1] += e.second;
                ++blended[std::size_t(e.first)];
            }
        }
        const double share = double(kFullCoverage) * c.scale / c.divisor;
        // Integer division: 8/5 gives 1. Frame pixel 1 spans 1.6 to 3.2 and holds one whole screen
        // pixel; frame pixel 2 spans 3.2 to 4.8 and holds none, hence the range from one less than
        // this up to it.
        const int wholeFactor = c.scale / c.divisor;
        for (int p = 0; p < c.length; ++p) {
            SCOPED_TRACE(shown + " pixel " + std::to_string(p));
            EXPECT_LE(std::abs(covered[std::size_t(p)] - share), 1.0);  // rounding, one blended pixel each side
            EXPECT_LE(blended[std::size_t(p)], 1);                      // the seam to the next one
            EXPECT_GE(pure[std::size_t(p)], wholeFactor - 1);
            EXPECT_LE(pure[std::size_t(p)], wholeFactor);
            if (c.divisor == 1) {
                EXPECT_EQ(blended[std::size_t(p)], 0);
            }
        }
    }
}

TEST(ShareTable, MadeSmallerEveryFramePixelCountsByTheShareItCovers) {
    struct Case { int scale, divisor, length; };
    const Case cases[] = {
        {4, 5, 800},     // 640 × 480
        {33, 100, 600},  // 10000 × 200
        {199, 200, 800},
        {1, 8, 30},      // eight frame pixels a screen pixel
        {9, 5, 800},     // magnified: the same shares as the coverage table's
    };
    for (const Case& c : cases) {
        const std::string shown = std::to_string(c.scale) + "/" + std::to_string(c.divisor);
        // Rounded up so that a partly covered last screen pixel counts: 30 frame pixels at 1/8
        // make 3.75, so 4.
        const int screen = (c.length * c.scale + c.divisor - 1) / c.divisor;
        const std::vector<ui::Shares> table = ui::shareTable(c.scale, c.divisor, c.length, 0, screen);
        ASSERT_EQ(int(table.size()), screen) << shown;
        std::vector<double> counted(std::size_t(c.length), 0);
        for (int i = 0; i < screen; ++i) {
            const test_support::AxisShares truth = test_support::axisShares(i, c.scale, c.divisor, c.length);
            const ui::Shares& s = table[std::size_t(i)];
            ASSERT_EQ(s.first, truth.first) << shown << " at " << i;
            // Stops the test on a mismatch, because the loop below reads truth.shares with the
            // indexes of s.weights.
            ASSERT_EQ(s.weights.size(), truth.shares.size()) << shown << " at " << i;
            int total = 0;
            for (std::size_t k = 0; k < s.weights.size(); ++k) {
                EXPECT_LT(std::abs(s.weights[k] - truth.shares[k] * kFullCoverage), 1.0) << shown << " at " << i;
                total += s.weights[k];
                counted[std::size_t(s.first) + k] += s.weights[k];
            }
            // Rounding may move a single weight by less than one unit, but the sum has to be
            // exact, also for a last screen pixel that reaches past the frame's end.
            EXPECT_EQ(total, kFullCoverage) << shown << " at " << i;
        }
        for (int p = 0; p < c.length; ++p) EXPECT_GT(counted[std::size_t(p)], 0) << shown << ": frame pixel " << p << " unseen";
    }
    // A part asked for alone equals the same stretch of the whole row, so entry 0 of this one is
    // screen pixel 100.
    const std::vector<ui::Shares> part = ui::shareTable(4, 5, 800, 100, 104);
    const std::vector<ui::Shares> whole = ui::shareTable(4, 5, 800, 0, 640);
    EXPECT_EQ(part, std::vector<ui::Shares>(whole.begin() + 100, whole.begin() + 104));
}
