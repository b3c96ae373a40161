// The halls a player may come to from the first one: through its doors, their halls' doors,
// and so on.
#pragma once

#include <vector>

#include "hall/hall_folder.h"

// `start` first, then every hall its doors lead to, in the order a walk through the doors
// first finds them; each hall once, however many paths lead to it (halls are told apart by
// their folder's identity, not by its name). A door whose target cannot be entered leads to
// no hall. The halls found through doors are named by their canonical paths.
std::vector<HallFolder> reachableHalls(const HallFolder& start);
