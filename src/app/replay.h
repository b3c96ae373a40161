// Replaying a trace: the recorded polls and launch results run through the hall's own logic,
// without a display, and every tick's state is compared with the record.
#pragma once

#include <istream>
#include <string>

namespace replay {

struct Outcome {
    bool matches = false;
    std::string where;    // "start" or "tick N" (N counts tick records from 1); "" when it matches
    std::size_t line = 0; // the trace line of that record
    std::string field;    // the first field that differs ("" when the trace itself is unreadable)
    std::string message;  // one line saying all of it
};

// Reads a trace (one JSON record a line, a start record first) and replays it. Stops at the
// first record whose state differs. The window caption and version text are not compared, so
// a trace recorded by another version replays too.
Outcome run(std::istream& trace);

}  // namespace replay
