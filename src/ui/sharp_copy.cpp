#include "ui/sharp_copy.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "ui/coverage_table.h"

namespace ui {

namespace {

// `a` and `b` mixed, `weight` (0 to kFullCoverage) parts of b: two channels at a time, each in
// a 16-bit lane of its own (255 · 256 + 128 still fits one).
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    const std::uint32_t keep = kFullCoverage - weight;
    const std::uint32_t redBlue = ((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight + 0x800080u) >> 8 & 0xFF00FFu;
    const std::uint32_t alphaGreen = (((a >> 8) & 0xFF00FFu) * keep + ((b >> 8) & 0xFF00FFu) * weight + 0x800080u) &
                                     0xFF00FF00u;
    return redBlue | alphaGreen;
}

// Frame rows scaled along the row, the last two asked for kept: a blended screen row needs two,
// and the rows after it mostly one of them again. Each row is gathered first (the two frame
// pixels of every screen pixel), then mixed in a loop the compiler turns into vector code.
class ScaledRows {
public:
    ScaledRows(const Frame& frame, const std::vector<Coverage>& columns) : frame_(frame) {
        const int last = frame.width - 1;
        for (const Coverage& c : columns) {
            firsts_.push_back(c.first);
            seconds_.push_back(std::min(c.first + 1, last));
            weights_.push_back(c.second);
        }
        left_.resize(columns.size());
        right_.resize(columns.size());
        for (auto& row : rows_) row.pixels.resize(columns.size());
    }

    const std::uint32_t* row(int y) {
        for (Row& r : rows_)
            if (r.y == y) return r.pixels.data();
        Row& r = rows_[next_];
        next_ ^= 1;
        r.y = y;
        const std::uint32_t* src = frame_.pixels.data() + std::size_t(y) * frame_.width;
        const std::size_t n = firsts_.size();
        for (std::size_t i = 0; i < n; ++i) {
            left_[i] = src[firsts_[i]];
            right_[i] = src[seconds_[i]];
        }
        std::uint32_t* dst = r.pixels.data();
        const std::uint32_t* left = left_.data();
        const std::uint32_t* right = right_.data();
        const std::uint32_t* weights = weights_.data();
        for (std::size_t i = 0; i < n; ++i) dst[i] = mix(left[i], right[i], weights[i]);
        return dst;
    }

private:
    struct Row {
        int y = -1;
        std::vector<std::uint32_t> pixels;
    };
    const Frame& frame_;
    std::vector<int> firsts_, seconds_;
    std::vector<std::uint32_t> weights_;
    std::vector<std::uint32_t> left_, right_;
    std::array<Row, 2> rows_;
    int next_ = 0;
};

// Channel sums: red, green and blue weighted by shares, each in a lane of its own.
struct Sums {
    std::uint32_t red = 0, green = 0, blue = 0;
    void add(std::uint32_t pixel, std::uint32_t weight) {
        red += (pixel >> 16 & 0xFF) * weight;
        green += (pixel >> 8 & 0xFF) * weight;
        blue += (pixel & 0xFF) * weight;
    }
    void add(const Sums& s, std::uint32_t weight) {
        red += s.red * weight;
        green += s.green * weight;
        blue += s.blue * weight;
    }
};

// The frame made smaller than it is: each screen pixel the frame pixels it covers, row and
// column alike, by their shares (a row's pixels first, then the rows).
void copyReduced(const Frame& frame, const Rect& out, const FramePlacement& placement, std::uint8_t* screen,
                 int pitch) {
    const int s = placement.scale, d = placement.divisor;
    const std::vector<Shares> columns = shareTable(s, d, frame.width, out.x0 - placement.x, out.x1 - placement.x);
    const std::vector<Shares> rows = shareTable(s, d, frame.height, out.y0 - placement.y, out.y1 - placement.y);
    std::vector<Sums> sums(columns.size());
    for (int sy = out.y0; sy < out.y1; ++sy) {
        std::fill(sums.begin(), sums.end(), Sums{});
        const Shares& down = rows[std::size_t(sy - out.y0)];
        for (std::size_t k = 0; k < down.weights.size(); ++k) {
            const int fy = std::min(down.first + int(k), frame.height - 1);
            const std::uint32_t* src = frame.pixels.data() + std::size_t(fy) * frame.width;
            for (std::size_t i = 0; i < columns.size(); ++i) {
                Sums across;
                const Shares& c = columns[i];
                for (std::size_t a = 0; a < c.weights.size(); ++a)
                    across.add(src[std::min(c.first + int(a), frame.width - 1)], c.weights[a]);
                sums[i].add(across, down.weights[k]);
            }
        }
        auto* dst = reinterpret_cast<std::uint32_t*>(screen + std::size_t(sy) * pitch) + out.x0;
        static_assert(kFullCoverage * kFullCoverage == 1 << 16, "two shares make 16 bits");
        constexpr std::uint32_t half = kFullCoverage * kFullCoverage / 2;
        for (std::size_t i = 0; i < sums.size(); ++i) {
            const Sums& t = sums[i];
            dst[i] = 0xFF000000u | ((t.red + half) >> 16) << 16 | ((t.green + half) >> 16) << 8 | (t.blue + half) >> 16;
        }
    }
}

}  // namespace

Rect copySharp(const Frame& frame, const Rect& r, const FramePlacement& placement, std::uint8_t* screen, int pitch,
               int screenW, int screenH) {
    const Rect area = r.intersect(Rect{0, 0, frame.width, frame.height});
    const Rect out = placement.toScreen(area)
                         .intersect(placement.toScreen(Rect{0, 0, frame.width, frame.height}))
                         .intersect(Rect{0, 0, screenW, screenH});
    if (area.empty() || out.empty()) return Rect{};
    const int s = placement.scale, d = placement.divisor;
    if (s < d) {
        copyReduced(frame, out, placement, screen, pitch);
        return out;
    }
    ScaledRows scaled(frame, coverageTable(s, d, frame.width, out.x0 - placement.x, out.x1 - placement.x));
    const std::vector<Coverage> rows =
        coverageTable(s, d, frame.height, out.y0 - placement.y, out.y1 - placement.y);
    const std::size_t width = std::size_t(out.width());
    for (int sy = out.y0; sy < out.y1; ++sy) {
        auto* dst = reinterpret_cast<std::uint32_t*>(screen + std::size_t(sy) * pitch) + out.x0;
        const Coverage c = rows[std::size_t(sy - out.y0)];
        const std::uint32_t* upper = scaled.row(c.first);
        if (c.second == 0) {
            std::memcpy(dst, upper, width * 4);
            continue;
        }
        const std::uint32_t* lower = scaled.row(c.first + 1);
        const std::uint32_t weight = c.second;
        for (std::size_t i = 0; i < width; ++i) dst[i] = mix(upper[i], lower[i], weight);
    }
    return out;
}

}  // namespace ui
