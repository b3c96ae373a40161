// Any bytes as a hall map: the reader must not crash, must read the same line however the
// bytes arrive, and must leave only the cell codes and tiles the hall knows.
#include <cstdlib>

#include "fuzz_support.h"
#include "hall/hall_layout.h"
#include "hall/map_line.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::useUtf8Locale();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemorySource whole(fuzz::bytes(data, size));
    const MapLine line = readMapLine(whole);
    if (!line.error.empty() || line.characters.size() > std::size_t(grid::kMapCells)) std::abort();

    fuzz::ChunkedSource pieces(fuzz::bytes(data, size), 1 + size % 5);
    if (readMapLine(pieces).characters != line.characters) std::abort();

    CellGrid grid{};
    const auto tiles = layOutHall(line.characters, grid);
    for (const TilePlacement& t : tiles)
        if (t.entry < 0 || t.entry > 71 || t.column < 0 || t.column > 14 || t.row < 0 || t.row >= HallState::kRows)
            std::abort();
    for (const auto& column : grid)
        for (std::int16_t code : column) {
            const bool known = code == cell::kFloor || code == cell::kSeat || code == cell::kTitleBoard ||
                               code == cell::kFixture || code == cell::kWall ||
                               (code >= cell::kFirstMachine && code < cell::kFirstMachine + grid::kMapCells);
            if (!known) std::abort();
        }
    return 0;
}
