// The measurable facts of the artwork, one table: sizes and kinds, where each picture draws,
// which tiles stack into which, and the exact colours the hall depends on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/art.h"

namespace {

using ui::Picture;
using ui::Rgb;
using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;

constexpr Rgb kNavy{0, 0, 128};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kOlive{128, 128, 0};
constexpr Rgb kOrange{255, 128, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};

constexpr std::array<int, 25> kMarkers{10, 11, 16, 17, 22, 23, 24, 25, 26, 27, 28, 29, 46,
                                       47, 55, 57, 58, 59, 61, 62, 63, 64, 65, 66, 67};

// Every picture, painted once for the whole table.
struct Catalogue {
    Picture hall = art::hallBackground(), panel = art::panelFrame(), title = art::titleCard();
    Picture icon = art::windowIcon();
    std::map<int, std::array<Picture, 6>> poses;
    std::vector<std::optional<Picture>> tiles;
    Catalogue() {
        for (int d : {2, 4, 6, 8})
            for (int p = 0; p < 6; ++p) poses[d][std::size_t(p)] = art::pose(d, p);
        for (int e = 0; e < 72; ++e) tiles.push_back(art::tile(e));
    }
};
const Catalogue& cat() {
    static const Catalogue c;
    return c;
}
const Picture& pose(int d, int p) { return cat().poses.at(d)[std::size_t(p)]; }
const Picture& tile(int e) { return *cat().tiles[std::size_t(e)]; }

std::string str(Rgb c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// --- Measurements ---------------------------------------------------------------------------

bool drawn(const Picture& p, int x, int y) { return !p.transparent(x, y); }

bool rowDrawn(const Picture& p, int y) {
    for (int x = 0; x < p.width(); ++x)
        if (drawn(p, x, y)) return true;
    return false;
}

std::optional<int> firstDrawnRow(const Picture& p) {
    for (int y = 0; y < p.height(); ++y)
        if (rowDrawn(p, y)) return y;
    return std::nullopt;
}

std::optional<int> lastDrawnRow(const Picture& p) {
    for (int y = p.height() - 1; y >= 0; --y)
        if (rowDrawn(p, y)) return y;
    return std::nullopt;
}

// The columns drawn in one row: what must match where two stacked tiles meet.
std::set<int> drawnColumns(const Picture& p, int y) {
    std::set<int> xs;
    for (int x = 0; x < p.width(); ++x)
        if (drawn(p, x, y)) xs.insert(x);
    return xs;
}

// --- Facts ----------------------------------------------------------------------------------

AssertionResult shaped(const Picture& p, int w, int h, Picture::Kind kind, const std::string& name) {
    if (p.width() != w || p.height() != h)
        return AssertionFailure() << p.name() << " is " << p.width() << "x" << p.height();
    if (p.kind() != kind) return AssertionFailure() << p.name() << " has the wrong kind";
    if (p.name() != name) return AssertionFailure() << "named " << p.name() << ", not " << name;
    return AssertionSuccess();
}

AssertionResult pixel(const Picture& p, int x, int y, Rgb c) {
    if (!drawn(p, x, y)) return AssertionFailure() << "(" << x << "," << y << ") is transparent";
    if (p.rgb(x, y) != c) return AssertionFailure() << "(" << x << "," << y << ") is " << str(p.rgb(x, y)) << ", not " << str(c);
    return AssertionSuccess();
}

// Everything drawn lies within rows y0..y1, and those two rows are reached when `reach`.
AssertionResult rowsWithin(const Picture& p, int y0, int y1, bool reach = false) {
    const auto first = firstDrawnRow(p), last = lastDrawnRow(p);
    if (!first) return AssertionFailure() << p.name() << " draws nothing";
    if (*first < y0 || *last > y1)
        return AssertionFailure() << p.name() << " draws in rows " << *first << ".." << *last;
    if (reach && (*first != y0 || *last != y1))
        return AssertionFailure() << p.name() << " spans rows " << *first << ".." << *last;
    return AssertionSuccess();
}

AssertionResult firstRow(const Picture& p, int y) {
    const auto first = firstDrawnRow(p);
    if (first != y) return AssertionFailure() << p.name() << " starts at row " << (first ? *first : -1);
    return AssertionSuccess();
}

AssertionResult everyRowDrawn(const Picture& p) {
    for (int y = 0; y < p.height(); ++y)
        if (!rowDrawn(p, y)) return AssertionFailure() << p.name() << " leaves row " << y << " empty";
    return AssertionSuccess();
}

// The pixels of one colour all lie in the box, and reach each of its edges when `reach`.
AssertionResult colourWithin(const Picture& p, Rgb c, int x0, int y0, int x1, int y1, bool reach,
                             int rowsFrom = 0, int rowsTo = -1) {
    if (rowsTo < 0) rowsTo = p.height() - 1;
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
    for (int y = rowsFrom; y <= rowsTo; ++y)
        for (int x = 0; x < p.width(); ++x)
            if (drawn(p, x, y) && p.rgb(x, y) == c) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    if (maxX < 0) return AssertionFailure() << str(c) << " does not occur";
    if (minX < x0 || maxX > x1 || minY < y0 || maxY > y1 ||
        (reach && (minX != x0 || maxX != x1 || minY != y0 || maxY != y1)))
        return AssertionFailure() << str(c) << " spans x " << minX << ".." << maxX << ", rows " << minY << ".." << maxY;
    return AssertionSuccess();
}

AssertionResult hasColour(const Picture& p, Rgb c) {
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (drawn(p, x, y) && p.rgb(x, y) == c) return AssertionSuccess();
    return AssertionFailure() << p.name() << " has no " << str(c);
}

AssertionResult noTransparentPixel(const Picture& p) {
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (!drawn(p, x, y)) return AssertionFailure() << "(" << x << "," << y << ") is transparent";
    return AssertionSuccess();
}

AssertionResult isMarker(const Picture& p) {
    int count = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            if (!drawn(p, x, y)) continue;
            ++count;
            if (p.rgb(x, y) != kRed) return AssertionFailure() << "(" << x << "," << y << ") is " << str(p.rgb(x, y));
            if (x < 27 || x > 36 || y < 27 || y > 36) return AssertionFailure() << "(" << x << "," << y << ") is outside";
            if (x - 27 != y - 27 && x - 27 != 36 - y) return AssertionFailure() << "(" << x << "," << y << ") is off the diagonals";
        }
    if (count != 20) return AssertionFailure() << count << " pixels drawn";
    return AssertionSuccess();
}

AssertionResult same(const Picture& a, const Picture& b, bool expectSame) {
    if (a.samePixels(b) == expectSame) return AssertionSuccess();
    return AssertionFailure() << a.name() << (expectSame ? " differs from " : " equals ") << b.name();
}

Picture mirror(const Picture& p) {
    Picture m(p.width(), p.height(), p.kind());
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (drawn(p, x, y)) m.set(p.width() - 1 - x, y, p.rgb(x, y));
    return m;
}

// Where an upper tile's bottom row meets a lower tile's top row, the same columns are drawn.
AssertionResult joins(const Picture& upper, const Picture& lower) {
    const auto a = drawnColumns(upper, 63), b = drawnColumns(lower, 0);
    if (a.empty()) return AssertionFailure() << upper.name() << " does not reach its bottom row";
    if (a != b) return AssertionFailure() << upper.name() << " and " << lower.name() << " meet unevenly";
    return AssertionSuccess();
}

// A railing piece that repeats: its right edge continues into its own left edge.
AssertionResult edgesMatch(const Picture& left, const Picture& right) {
    for (int y = 0; y < 64; ++y)
        if (drawn(left, 63, y) != drawn(right, 0, y)) return AssertionFailure() << "edges differ at row " << y;
    return AssertionSuccess();
}

// The title card is navy wherever no lettering, rule or symbol is meant to be.
AssertionResult titleGroundIsNavy(const Picture& p) {
    auto inside = [](int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            if (inside(x, y, 15, 23, 354, 55) || inside(x, y, 55, 136, 306, 153) || y == 168 || y == 169 ||
                inside(x, y, 4, 175, 33, 197))
                continue;
            if (p.rgb(x, y) != kNavy) return AssertionFailure() << "(" << x << "," << y << ") is " << str(p.rgb(x, y));
        }
    return AssertionSuccess();
}

struct Fact {
    std::string name;
    std::function<AssertionResult()> holds;
};

std::vector<Fact> facts() {
    std::vector<Fact> f;
    auto add = [&](std::string name, std::function<AssertionResult()> holds) { f.push_back({std::move(name), std::move(holds)}); };
    using K = Picture::Kind;

    // Screens.
    add("hall_size", [] { return shaped(cat().hall, 800, 600, K::Opaque, "hall"); });
    // Its wall rows are all alike and its floor repeats every 32 rows: a handful of rows kept.
    add("hall_keeps_its_distinct_rows_once", [] {
        const std::size_t rows = cat().hall.storedPixels() / 800;
        return rows <= 16 ? testing::AssertionSuccess() : testing::AssertionFailure() << rows << " rows stored";
    });
    add("panel_size", [] { return shaped(cat().panel, 374, 231, K::Opaque, "panel"); });
    add("title_size", [] { return shaped(cat().title, 366, 223, K::Opaque, "title"); });
    add("icon_size", [] { return shaped(cat().icon, 16, 16, K::Masked, "icon"); });
    add("icon_has_no_transparent_pixel", [] { return noTransparentPixel(cat().icon); });

    struct Point {
        const char* what;
        int x, y;
        Rgb c;
    };
    const Rgb light{220, 220, 164}, dark{185, 185, 138}, skirting{150, 131, 112};
    const Rgb blue{112, 131, 150}, blueCorner{74, 112, 150}, grey{160, 160, 160}, greyCorner{140, 140, 140};
    for (const Point& pt : std::vector<Point>{
             {"wall_first_stripe_light", 0, 0, light}, {"wall_first_stripe_right_edge", 15, 224, light},
             {"wall_second_stripe_dark", 16, 0, dark}, {"wall_second_stripe_bottom", 31, 224, dark},
             {"wall_third_stripe_light", 32, 100, light}, {"wall_last_stripe_dark", 799, 50, dark},
             {"black_row_225", 400, 225, kBlack}, {"black_row_226", 0, 226, kBlack},
             {"skirting_top", 10, 227, skirting}, {"skirting_bottom", 799, 234, skirting},
             {"black_row_235", 5, 235, kBlack}, {"black_row_236", 799, 236, kBlack},
             {"floor_first_tile_corner", 0, 237, blueCorner}, {"floor_first_tile", 1, 238, blue},
             {"floor_first_tile_far_corner", 31, 252, blueCorner}, {"floor_first_tile_edge", 0, 240, blue},
             {"floor_second_tile_corner", 32, 237, greyCorner}, {"floor_second_tile", 40, 245, grey},
             {"floor_second_row_starts_grey", 0, 253, greyCorner}, {"floor_second_row_inside", 5, 260, grey},
             {"floor_second_row_then_blue", 33, 254, blue}, {"floor_bottom_row", 5, 599, blue}}) {
        add(std::string("hall_") + pt.what, [pt] { return pixel(cat().hall, pt.x, pt.y, pt.c); });
    }
    for (const Point& pt : std::vector<Point>{{"interior_top_left", 4, 4, kNavy},
                                              {"interior_bottom_right", 369, 226, kNavy},
                                              {"interior_middle", 187, 115, kNavy},
                                              {"top_left_corner_palest", 0, 0, Rgb{255, 255, 213}},
                                              {"bottom_right_corner_darkest", 373, 230, Rgb{96, 96, 0}},
                                              {"bottom_edge_darkest", 187, 230, Rgb{96, 96, 0}},
                                              {"left_edge_palest", 0, 115, Rgb{255, 255, 213}}}) {
        add(std::string("panel_") + pt.what, [pt] { return pixel(cat().panel, pt.x, pt.y, pt.c); });
    }
    add("panel_frame_is_not_navy", [] {
        const Picture& p = cat().panel;
        for (int i = 0; i < 4; ++i)
            for (auto [x, y] : {std::pair{i, 100}, std::pair{373 - i, 100}, std::pair{100, i}, std::pair{100, 230 - i}})
                if (p.rgb(x, y) == kNavy) return AssertionFailure() << "(" << x << "," << y << ") is navy";
        return AssertionSuccess();
    });
    for (const Point& pt : std::vector<Point>{{"rule_yellow_left", 0, 168, kYellow},
                                              {"rule_yellow_right", 365, 168, kYellow},
                                              {"rule_olive_left", 0, 169, kOlive},
                                              {"rule_olive_right", 365, 169, kOlive},
                                              {"ground_top_left", 0, 0, kNavy},
                                              {"ground_bottom_right", 365, 222, kNavy}}) {
        add(std::string("title_") + pt.what, [pt] { return pixel(cat().title, pt.x, pt.y, pt.c); });
    }
    add("title_name_fills_its_box", [] { return colourWithin(cat().title, kYellow, 15, 23, 354, 55, true, 0, 167); });
    add("title_credit_within_its_box", [] { return colourWithin(cat().title, kOrange, 55, 136, 306, 153, false); });
    add("title_game_pad_within_its_box", [] { return colourWithin(cat().title, kWhite, 4, 175, 33, 197, true); });
    add("title_ground_navy_elsewhere", [] { return titleGroundIsNavy(cat().title); });

    // The figure.
    for (int d : {2, 4, 6, 8})
        for (int p = 0; p < 6; ++p) {
            const std::string name = "my" + std::to_string(d) + "/" + std::to_string(p);
            const std::string id = "my" + std::to_string(d) + "_" + std::to_string(p);
            add(id + "_size", [=] { return shaped(pose(d, p), 64, 128, K::Masked, name); });
            const bool seated = p == 5 && (d == 4 || d == 6);
            if (seated)
                add(id + "_seated_within_rows_25_to_99", [=] { return rowsWithin(pose(d, p), 25, 99); });
            else
                add(id + "_feet_end_at_row_95", [=] {
                    const auto last = lastDrawnRow(pose(d, p));
                    if (last != 95) return AssertionFailure() << "lowest drawn row " << (last ? *last : -1);
                    return AssertionSuccess();
                });
        }
    for (int d : {4, 6})
        add("my" + std::to_string(d) + "_5_sits_lower_than_standing", [=] {
            return lastDrawnRow(pose(d, 5)) > 96 ? AssertionSuccess() : AssertionFailure() << "does not reach below row 96";
        });
    for (int d : {2, 4, 6, 8})
        for (int a = 0; a < 5; ++a)
            for (int b = a + 1; b < 5; ++b)
                add("my" + std::to_string(d) + "_poses_" + std::to_string(a) + "_and_" + std::to_string(b) + "_differ",
                    [=] { return same(pose(d, a), pose(d, b), false); });
    for (int p = 0; p < 6; ++p)
        add("my6_" + std::to_string(p) + (p >= 2 ? "_mirrors_my4" : "_is_not_a_plain_mirror"),
            [p] { return same(pose(6, p), mirror(pose(4, p)), p >= 2); });
    for (int d : {2, 8})
        add("my" + std::to_string(d) + "_5_same_as_pose_0", [d] { return same(pose(d, 5), pose(d, 0), true); });
    add("pose_of_unknown_direction_is_an_error", [] {
        try {
            art::pose(5, 0);
        } catch (const std::out_of_range&) {
            return AssertionSuccess();
        }
        return AssertionFailure() << "no error";
    });
    add("pose_out_of_range_is_an_error", [] {
        try {
            art::pose(2, 6);
        } catch (const std::out_of_range&) {
            return AssertionSuccess();
        }
        return AssertionFailure() << "no error";
    });

    // The tile palette.
    for (int e = 0; e < 71; ++e)
        add("tile_" + std::to_string(e) + "_size", [e] {
            if (!cat().tiles[std::size_t(e)]) return AssertionFailure() << "no picture";
            return shaped(tile(e), 64, 64, K::Masked, "tile/" + std::to_string(e));
        });
    add("tile_71_has_no_picture", [] {
        return cat().tiles[71] ? AssertionFailure() << "has a picture" : AssertionSuccess();
    });
    add("tiles_outside_the_palette_have_no_picture", [] {
        return art::tile(-1) || art::tile(72) ? AssertionFailure() << "a picture" : AssertionSuccess();
    });
    for (int e = 0; e < 71; ++e) {
        const bool marker = std::find(kMarkers.begin(), kMarkers.end(), e) != kMarkers.end();
        add("tile_" + std::to_string(e) + (marker ? "_is_a_marker" : "_is_no_marker"), [e, marker] {
            const AssertionResult m = isMarker(tile(e));
            if (bool(m) == marker) return AssertionSuccess();
            return marker ? m : AssertionFailure() << "looks like a marker";
        });
    }
    for (auto [e, row] : std::vector<std::pair<int, int>>{{2, 18}, {4, 25}, {6, 18}, {8, 19}})
        add("upright_top_" + std::to_string(e) + "_starts_at_row_" + std::to_string(row),
            [e, row] { return firstRow(tile(e), row); });
    for (int e : {12, 18, 42, 44})
        add("tile_" + std::to_string(e) + "_draws_only_in_lower_half", [e] { return rowsWithin(tile(e), 32, 63); });
    for (int e : {3, 5, 7, 9, 13, 15, 19, 21, 43, 45, 48, 49, 50, 51, 52, 53, 54, 56})
        add("tile_" + std::to_string(e) + "_fills_its_cell_height", [e] { return everyRowDrawn(tile(e)); });

    const std::array<std::pair<const char*, Rgb>, 4> seats{{{"pink", Rgb{185, 0, 122}},
                                                            {"red", Rgb{185, 0, 0}},
                                                            {"blue", Rgb{0, 0, 185}},
                                                            {"purple", Rgb{122, 0, 185}}}};
    for (int i = 0; i < 4; ++i) {
        const int rim = 30 + 3 * i, chairAndRim = rim + 1, chair = rim + 2;
        const std::string colour = seats[std::size_t(i)].first;
        const Rgb seat = seats[std::size_t(i)].second;
        add(colour + "_rim_only_in_lowest_7_rows", [rim] { return rowsWithin(tile(rim), 57, 63, true); });
        add(colour + "_chair_only_in_upper_42_rows", [chair] { return rowsWithin(tile(chair), 0, 41, true); });
        add(colour + "_chair_and_rim_leaves_rows_42_to_56_empty", [chairAndRim] {
            for (int y = 42; y <= 56; ++y)
                if (rowDrawn(tile(chairAndRim), y)) return AssertionFailure() << "row " << y << " drawn";
            return rowsWithin(tile(chairAndRim), 0, 63, true);
        });
        add(colour + "_chair_seat_colour", [chair, seat] { return hasColour(tile(chair), seat); });
        add(colour + "_chair_and_rim_seat_colour", [chairAndRim, seat] { return hasColour(tile(chairAndRim), seat); });
        add(colour + "_rim_joins_chair", [rim, chairAndRim] { return joins(tile(rim), tile(chairAndRim)); });
        add(colour + "_chair_and_rim_join_repeats", [chairAndRim] { return joins(tile(chairAndRim), tile(chairAndRim)); });
        add(colour + "_chair_and_rim_joins_last_chair", [chairAndRim, chair] { return joins(tile(chairAndRim), tile(chair)); });
    }

    // Stacks that must meet without a seam: upper entry over lower entry.
    for (auto [upper, lower] : std::vector<std::pair<int, int>>{
             {2, 3}, {4, 5}, {6, 7}, {8, 9}, {42, 43}, {44, 45},
             {12, 13}, {12, 14}, {12, 15}, {13, 13}, {13, 14}, {13, 15}, {15, 19}, {15, 20}, {15, 21},
             {18, 19}, {18, 20}, {18, 21}, {19, 19}, {19, 20}, {19, 21}, {21, 13}, {21, 14}, {21, 15}})
        add("tile_" + std::to_string(upper) + "_over_" + std::to_string(lower) + "_joins",
            [upper, lower] { return joins(tile(upper), tile(lower)); });
    for (int e : {68, 70})
        add("railing_" + std::to_string(e) + "_continues_into_itself", [e] { return edgesMatch(tile(e), tile(e)); });

    // Painting is deterministic and every call paints a fresh picture.
    add("painting_is_deterministic", [] {
        return same(*art::tile(37), tile(37), true) && same(art::pose(4, 2), pose(4, 2), true) &&
                       same(art::titleCard(), cat().title, true)
                   ? AssertionSuccess()
                   : AssertionFailure() << "a second painting differs";
    });
    return f;
}

void PrintTo(const Fact& f, std::ostream* os) { *os << f.name; }

class Artwork : public testing::TestWithParam<Fact> {};

TEST_P(Artwork, Holds) { EXPECT_TRUE(GetParam().holds()); }

INSTANTIATE_TEST_SUITE_P(Catalogue, Artwork, testing::ValuesIn(facts()),
                         [](const testing::TestParamInfo<Fact>& info) { return info.param.name; });

}  // namespace
