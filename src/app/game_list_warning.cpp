/*
 * Picks the one warning line that fits a game list's facts, and tells whether a table still holds
 * nothing but presets.
 */
#include "app/game_list_warning.h"

#include <algorithm>

std::string gameListWarning(const std::string& file, const GameListFacts& facts) {
    if (facts.pairs > 0) return "";
    if (facts.utf16)
        return file + ": saved as UTF-16, so no game is read from it: save it as UTF-8 or CP932 (Shift-JIS)";
    // A block that was found but gave no pair does not show why, so there is no warning.
    if (facts.blockFound) return "";
    if (!facts.lowerCaseMarker.empty())
        return file + ": no [GAME] block, so the hall has no game: \"" + facts.lowerCaseMarker +
               "\" is no marker, [GAME] and [END] count only in capitals";
    return file + ": no [GAME] block, so the hall has no game: the games stand between a field [GAME] and a "
                  "field [END]";
}

bool noGameRead(const HallState& hall) {
    return std::all_of(hall.games.begin(), hall.games.end(), [](const GameEntry& e) { return e == GameEntry{}; });
}
