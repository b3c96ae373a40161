#include "hall/map_reader.h"

#include "hall/byte_source.h"
#include "hall/map_line.h"

MapOutcome readHallMap(HallState& hall, const std::string& path) {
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
    return outcome;
}
