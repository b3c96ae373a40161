// Any bytes as a doors file: the reader must not crash, must read the same doors however the
// bytes arrive, must keep only doors the hall can have, and what it keeps must write out and
// read back as the same doors.
#include <array>
#include <cstdlib>

#include "fuzz_support.h"
#include "hall/door_list.h"
#include "hall/hall_geometry.h"
#include "text/utf8.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::useUtf8Locale();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemorySource whole(fuzz::bytes(data, size));
    const DoorList list = readDoorList(whole, "D");
    fuzz::ChunkedSource pieces(fuzz::bytes(data, size), 1 + size % 7);
    const DoorList again = readDoorList(pieces, "D");
    if (again.doors != list.doors || again.error != list.error || again.lines != list.lines) std::abort();
    if (list.lines.size() != list.doors.size()) std::abort();

    std::array<std::array<bool, grid::kRows>, grid::kMapColumns> taken{};
    for (const Door& d : list.doors) {
        if (!grid::everFaced(d.column, d.row) || (d.column == grid::kStartColumn && d.row == grid::kStartRow))
            std::abort();
        if (taken[std::size_t(d.column)][std::size_t(d.row)]) std::abort();
        taken[std::size_t(d.column)][std::size_t(d.row)] = true;
        if (d.target.empty() || d.target.front() == '/' || !utf8::isValid(d.target) || !utf8::isValid(d.label))
            std::abort();
    }

    const std::string text = doorListText(list.doors);
    MemorySource written(text);
    const DoorList back = readDoorList(written, "D");
    if (!back.error.empty() || back.doors != list.doors) std::abort();
    return 0;
}
