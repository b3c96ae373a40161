// The game list keldora-hall writes: one machine a line, in the order the map numbers them.
#pragma once

#include <string>
#include <vector>

#include "services/machine_list.h"

namespace hall_tool {

// The game list of `games`, machine n running games[order[n - 1]].
std::string gameListText(const std::vector<MachineInfo>& games, const std::vector<int>& order);

}  // namespace hall_tool
