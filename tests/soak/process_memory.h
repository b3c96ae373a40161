// How much of this process's own memory (its heap and stacks) is resident right now.
#pragma once

#include <fstream>
#include <string>

namespace soak {

// RssAnon from /proc/self/status, in bytes; -1 when it cannot be read. The whole resident set
// would count the pages of program and library files too, whose number depends on what other
// processes keep in the page cache (a page fault maps in the cached pages around it), so it
// moves by a megabyte or more under a parallel test run; a leak grows the anonymous pages.
inline long anonymousResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kilobytes = -1;
    while (status >> key) {
        if (key == "RssAnon:") {
            status >> kilobytes;
            return kilobytes < 0 ? -1 : kilobytes * 1024;
        }
        std::getline(status, key);
    }
    return -1;
}

}  // namespace soak
