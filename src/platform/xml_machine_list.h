// The emulator's machine list read with libxml2's reader, as a stream.
#pragma once

#include <functional>
#include <string>

#include "services/machine_list.h"

namespace platform {

// A MachineListReader: calls `machine` for every <machine> (or older <game>)
// element. No entity is expanded, no DTD or other file is loaded and nothing is fetched from
// the network. Returns why the list could not be read (broken XML, no list at all), or "".
std::string readMachineList(ByteSource& source, const std::function<void(const MachineInfo&)>& machine);

}  // namespace platform
