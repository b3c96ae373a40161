#include "hall/map_reader.h"

#include "hall/byte_source.h"
#include "hall/map_line.h"

namespace {

constexpr float kCellTwips = 960;
constexpr float kColumnZeroLeft = -720;  // column 0 starts three quarters of a cell left of the hall

}  // namespace

MapOutcome readHallMap(MainWindow& form, HallState& hall, TilePalette& palette, const std::string& path) {
    MapOutcome outcome;
    MapLine line;
    {
        std::string why;
        const std::unique_ptr<FileSource> file = FileSource::open(path, why);
        if (!file) return outcome;
        line = readMapLine(*file);
    }  // closed as soon as the line is in
    if (!line.error.empty()) {
        outcome.error = path + ": the hall map cannot be read: " + line.error;
        return outcome;
    }
    outcome.tiles = layOutHall(line.characters, hall.grid);
    for (const TilePlacement& t : outcome.tiles)
        form.addTile(t.column * kCellTwips + kColumnZeroLeft, t.row * kCellTwips, palette.tile(t.entry));
    return outcome;
}
