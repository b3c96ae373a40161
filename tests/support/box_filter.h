// What a screen pixel must show when a picture is magnified scale / divisor times by an area
// filter, worked out the long way (in floating point, over every picture pixel the screen
// pixel overlaps), to check the program's tables and its screen against.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace test_support {

// 0xRRGGBB pixels, row by row.
struct PixelGrid {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x] & 0xFFFFFFu; }
};

// The share of each picture pixel along one axis that screen pixel `i` covers: picture pixel
// `first + k` covers shares[k] of it.
struct AxisShares {
    int first = 0;
    std::vector<double> shares;
};

inline AxisShares axisShares(int i, int scale, int divisor, int length) {
    const double begin = double(i) * divisor / scale, end = double(i + 1) * divisor / scale;
    AxisShares a;
    a.first = int(std::floor(begin));
    double total = 0;
    for (int p = a.first; p < end && p < length; ++p) {
        const double share = std::min(end, p + 1.0) - std::max(begin, double(p));
        a.shares.push_back(share);
        total += share;
    }
    for (double& s : a.shares) s /= total;  // a screen pixel past the picture's end shows its last pixel
    return a;
}

// Screen pixel (i, j), counted from the picture's top left corner on the screen, as 0xRRGGBB.
inline std::uint32_t boxFiltered(const PixelGrid& picture, int scale, int divisor, int i, int j) {
    const AxisShares across = axisShares(i, scale, divisor, picture.width);
    const AxisShares down = axisShares(j, scale, divisor, picture.height);
    double channel[3] = {0, 0, 0};
    for (std::size_t b = 0; b < down.shares.size(); ++b)
        for (std::size_t a = 0; a < across.shares.size(); ++a) {
            const std::uint32_t p = picture.at(across.first + int(a), down.first + int(b));
            const double w = across.shares[a] * down.shares[b];
            for (int c = 0; c < 3; ++c) channel[c] += w * double((p >> (16 - 8 * c)) & 0xFF);
        }
    std::uint32_t out = 0;
    for (double v : channel) out = out << 8 | std::uint32_t(std::lround(v));
    return out;
}

// Whether two 0xRRGGBB pixels differ by at most `tolerance` in every channel.
inline bool nearlyEqual(std::uint32_t a, std::uint32_t b, int tolerance = 1) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

}  // namespace test_support
