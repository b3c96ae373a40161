// Sharp scaling along one axis: screen pixel i covers the frame's interval [i/s, (i+1)/s) at a
// magnification s = scale / divisor. Magnified (s of at least 1) it lies in one frame pixel
// (and shows its colour) or straddles one boundary between two (and shows both, weighted by
// the share each covers), so pixels stay square blocks with at most one blended pixel where
// two meet. Made smaller (s below 1) it covers several frame pixels and shows them all, each
// by its share: the whole frame is seen, nothing is skipped.
#pragma once

#include <cstdint>
#include <vector>

namespace ui {

// The whole of a screen pixel, in the weights below.
constexpr int kFullCoverage = 256;

// The frame pixels one screen pixel covers, from `first` on, each with its share (the shares
// add up to kFullCoverage). Past the frame's last pixel nothing is counted: a screen pixel
// reaching past it shows what it covers of the frame.
struct Shares {
    int first = 0;
    std::vector<std::uint16_t> weights;
    bool operator==(const Shares&) const = default;
};

// The shares of screen pixels [from, to) (counted from the frame's first edge) at the
// magnification scale / divisor (both at least 1) of a frame `length` pixels long.
std::vector<Shares> shareTable(int scale, int divisor, int length, int from, int to);

struct Coverage {
    int first = 0;              // the frame pixel the screen pixel begins in
    std::uint16_t second = 0;   // the share of the next frame pixel, 0 to kFullCoverage (0: none)
    bool operator==(const Coverage&) const = default;
};

// The same shares magnified (scale ≥ divisor ≥ 1), where a screen pixel covers two frame
// pixels at most: the second's share alone.
std::vector<Coverage> coverageTable(int scale, int divisor, int length, int from, int to);

}  // namespace ui
