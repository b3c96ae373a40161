#include "hall/map_reader.h"

#include "hall/byte_source.h"

MapOutcome readHallMap(HallState& hall, const std::string& path, MapLineRest* rest) {
    MapOutcome outcome;
    MapLine line;
    {
        const std::unique_ptr<FileSource> file = FileSource::open(path, outcome.unopened);
        if (!file) return outcome;
        line = readMapLine(*file, rest);
    }  // closed as soon as the line is in
    if (!line.error.empty()) {
        outcome.error = path + ": the hall map cannot be read: " + line.error;
        return outcome;
    }
    outcome.tiles = layOutHall(line.characters, hall.grid);
    outcome.characters = std::move(line.characters);
    return outcome;
}
