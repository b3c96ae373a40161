/*
 * Reads map, game list and doors in that order, moving each result into one HallReading and
 * returning early on an error.
 */
#include "hall/hall_reading.h"

#include "hall/map_reader.h"

HallReading readHall(const HallFolder& folder, HallReadingDetails* details) {
    HallReading hall;
    MapOutcome map = readHallMap(hall.laidOut, folder.mapFile(), details ? &details->mapRest : nullptr);
    // Kept apart from the error: with that empty, the list and doors are still read.
    hall.mapUnopened = std::move(map.unopened);
    if (!map.error.empty()) {
        hall.error = std::move(map.error);
        return hall;
    }
    hall.tiles = std::move(map.tiles);
    hall.mapCharacters = std::move(map.characters);
    if (GameListOutcome games = loadGameList(hall.laidOut, folder.gameListFile(), details ? &details->listFacts : nullptr);
        !games.error.empty()) {
        hall.error = std::move(games.error);
        return hall;
    }
    hall.doors = readDoorList(folder);
    return hall;
}
