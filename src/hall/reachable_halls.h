// The halls a player may come to from the first one: through its doors, their halls' doors,
// and so on.
#pragma once

#include <string>
#include <vector>

#include "hall/hall_folder.h"

// A hall found through the doors, with the sign of the first door found that leads there ("" for
// the first hall).
struct ReachedHall {
    HallFolder folder;
    std::string label;
};

struct ReachedHalls {
    std::vector<ReachedHall> halls;
    // Each door whose target cannot be entered, once: "FILE:LINE: the door leads to TARGET,
    // which cannot be entered: WHY".
    std::vector<std::string> problems;
};

// `start` first, then every hall its doors lead to, in the order a walk through the doors
// first finds them; each hall once, however many paths lead to it (halls are told apart by
// their folder's identity, not by its name). A door whose target cannot be entered leads to
// no hall. The halls found through doors are named by their canonical paths.
ReachedHalls reachHalls(const HallFolder& start);
// The folders of the same halls.
std::vector<HallFolder> reachableHalls(const HallFolder& start);
