#include "support/process_memory.h"

#include <fstream>
#include <string>

namespace kit {

Memory memoryOf(pid_t pid) {
    Memory m;
    std::ifstream in("/proc/" + (pid ? std::to_string(pid) : std::string("self")) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmHWM:", 0) == 0) m.hwmKb = std::stol(line.substr(6));
        if (line.rfind("VmRSS:", 0) == 0) m.rssKb = std::stol(line.substr(6));
        if (line.rfind("RssAnon:", 0) == 0) m.anonKb = std::stol(line.substr(8));
    }
    return m;
}

}  // namespace kit
