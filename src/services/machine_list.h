// The emulator's machine list (MAME's -listxml): what keldora-hall learns of each machine, and
// the reader that gives it. The reader is the platform's (libxml2's reader, as a stream: a list
// of any size costs the same memory, and the list is untrusted input).
#pragma once

#include <functional>
#include <string>

#include "hall/byte_source.h"

struct MachineInfo {
    std::string name;
    std::string title;  // <description>
    std::string year;
    std::string maker;  // <manufacturer>
    std::string cloneOf;
    std::string romOf;  // the set it takes ROMs from: a clone's parent, a BIOS
    bool bios = false;
    bool device = false;
    bool mechanical = false;
    bool runnable = true;
    bool vertical = false;  // the first screen turned by 90 or 270 degrees

    // A machine a person can play from the hall: no BIOS, device or mechanical machine, and
    // runnable.
    bool playable() const { return !bios && !device && !mechanical && runnable; }
};

// Calls `machine` for every <machine> (or older <game>) element of the list. No entity is
// expanded, no DTD or other file is loaded and nothing is fetched from the network. Returns
// why the list could not be read (broken XML, no list at all), or "".
using MachineListReader =
    std::function<std::string(ByteSource& source, const std::function<void(const MachineInfo&)>& machine)>;

