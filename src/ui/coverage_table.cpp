#include "ui/coverage_table.h"

namespace ui {

std::vector<Coverage> coverageTable(int scale, int divisor, int length, int from, int to) {
    std::vector<Coverage> table;
    if (to <= from) return table;
    table.reserve(std::size_t(to - from));
    // In units of 1/scale of a frame pixel, screen pixel i covers [i·divisor, (i+1)·divisor).
    for (long long i = from; i < to; ++i) {
        const long long begin = i * divisor, end = begin + divisor;
        const long long first = begin / scale, boundary = (first + 1) * scale;
        Coverage c{int(first), 0};
        if (end > boundary && first + 1 < length)
            c.second = std::uint16_t(((end - boundary) * kFullCoverage + divisor / 2) / divisor);
        table.push_back(c);
    }
    return table;
}

}  // namespace ui
