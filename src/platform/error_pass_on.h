// The front end's own standard error as the game's output is passed on to it: never waited
// on. Whoever reads it may stop reading (a pipe nobody reads, a terminal held with Ctrl-S);
// the hall and the game go on all the same, and what standard error cannot take at the moment
// is dropped and counted.
#pragma once

#include <cstddef>

#include "platform/unique_fd.h"

namespace platform {

class ErrorPassOn {
public:
    // A pipe or terminal is written through an open description of its own that never
    // blocks: the one standard error shares with the game and with whoever else holds it
    // stays as it is. A file is written as it is (it never holds a writer up); anything else
    // (a socket) is written only as far as it says it has room.
    ErrorPassOn();

    // Passes `size` bytes on as far as standard error takes them now; the rest is dropped.
    // The first bytes after a loss are preceded by the note saying how many were dropped.
    void write(const char* bytes, std::size_t size);
    // Tells the loss not told yet, if standard error takes the note now.
    void finish();

    // The bytes dropped so far.
    std::size_t dropped() const { return dropped_; }

private:
    // Writes as much of `bytes` as standard error takes now; how much that was.
    std::size_t writeNow(const char* bytes, std::size_t size);
    bool noteWritten();

    UniqueFd own_;           // the description of its own; closed: write on fd 2
    std::size_t dropped_ = 0;
    std::size_t untold_ = 0;  // dropped since the last note
};

}  // namespace platform
