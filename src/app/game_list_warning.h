// A game list that gives the hall no game at all opens an empty hall, as the list's rules say;
// where the file shows why (no [GAME] block, markers in small letters, saved as UTF-16), the
// program says so in a warning, since the person who wrote it meant games.
#pragma once

#include <string>

#include "hall/game_list.h"

// The warning for a list read with `facts` that gave no game ("" when nothing in the file
// tells why, or it gave games): the file, what is wrong and how to mend it.
std::string gameListWarning(const std::string& file, const GameListFacts& facts);

// Whether the table holds no game the list gave (every entry kept its preset).
bool noGameRead(const HallState& hall);
