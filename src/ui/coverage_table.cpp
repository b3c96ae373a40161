#include "ui/coverage_table.h"

#include <algorithm>

namespace ui {

std::vector<Shares> shareTable(int scale, int divisor, int length, int from, int to) {
    std::vector<Shares> table;
    if (to <= from) return table;
    table.reserve(std::size_t(to - from));
    const long long frameEnd = static_cast<long long>(length) * scale;
    std::vector<long long> overlaps;
    std::vector<long long> remainders;
    // In units of 1/scale of a frame pixel, screen pixel i covers [i·divisor, (i+1)·divisor),
    // cut at the frame's end.
    for (long long i = from; i < to; ++i) {
        const long long begin = i * divisor;
        const long long end = std::max(std::min(begin + divisor, frameEnd), begin + 1);
        Shares s{int(begin / scale), {}};
        overlaps.clear();
        for (long long p = s.first; p * scale < end; ++p)
            overlaps.push_back(std::min(end, (p + 1) * scale) - std::max(begin, p * scale));
        // Each share rounded down, then the units left over go to the largest remainders (the
        // later pixel on a tie: halves round up), so every share is within one unit of its
        // true value and they add up to the whole.
        const long long total = end - begin;
        int given = 0;
        remainders.clear();
        for (const long long o : overlaps) {
            s.weights.push_back(std::uint16_t(o * kFullCoverage / total));
            given += s.weights.back();
            remainders.push_back(o * kFullCoverage % total);
        }
        for (; given < kFullCoverage; ++given) {
            const auto most = std::max_element(remainders.rbegin(), remainders.rend());
            ++s.weights[std::size_t(remainders.rend() - most - 1)];
            *most = -1;
        }
        table.push_back(std::move(s));
    }
    return table;
}

std::vector<Coverage> coverageTable(int scale, int divisor, int length, int from, int to) {
    std::vector<Coverage> table;
    for (const Shares& s : shareTable(scale, divisor, length, from, to))
        table.push_back(Coverage{s.first, s.weights.size() > 1 ? s.weights[1] : std::uint16_t(0)});
    return table;
}

}  // namespace ui
