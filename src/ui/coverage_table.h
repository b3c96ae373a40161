// Sharp scaling along one axis: screen pixel i covers the frame's interval [i/s, (i+1)/s) at a
// magnification s = scale / divisor of at least 1, so it lies in one frame pixel (and shows its
// colour) or straddles one boundary between two (and shows both, weighted by the share each
// covers). Pixels stay square blocks with at most one blended pixel where two meet.
#pragma once

#include <cstdint>
#include <vector>

namespace ui {

// The whole of a screen pixel, in the weights below.
constexpr int kFullCoverage = 256;

struct Coverage {
    int first = 0;              // the frame pixel the screen pixel begins in
    std::uint16_t second = 0;   // the share of the next frame pixel, 0 to kFullCoverage (0: none)
    bool operator==(const Coverage&) const = default;
};

// The coverage of screen pixels [from, to) (counted from the frame's first edge) at the
// magnification scale / divisor (scale ≥ divisor ≥ 1) of a frame `length` pixels long. Past
// the frame's last pixel nothing is blended in.
std::vector<Coverage> coverageTable(int scale, int divisor, int length, int from, int to);

}  // namespace ui
