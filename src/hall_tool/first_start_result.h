// What the first start tells the player once it has finished, in the window before the hall
// opens and in its log ($XDG_STATE_HOME/keldora/first-start.log): how many sets were found and
// placed, which were left out and why, or why no hall of theirs was made and what to do.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "hall_tool/first_hall.h"

namespace hall_tool {

// What keldora-hall new's report tells in numbers; a number it does not tell stays empty.
struct ReportCounts {
    std::optional<std::size_t> found;  // set names found in the ROM folders
    std::optional<std::size_t> known;  // of those, machines the emulator knows
    std::optional<std::size_t> placed;  // games put in the hall (or in the halls of a building)
    std::size_t leftOut = 0;
    std::vector<std::string> firstLeftOut;  // "name: why", the first few
    std::optional<std::string> pictures;    // "2 copied, 0 made, 1 missing, 0 already there"
    std::string picturesCommand;            // the command that makes the missing pictures, if any
};
ReportCounts countsOfReport(const std::string& report);

struct FirstStartResult {
    std::string heading;
    std::vector<std::string> body;    // lines; one that begins with spaces is a name or a command
    std::vector<std::string> footer;  // where the whole report is, and how to go on
};

// For the window: `first` as makeFirstHall (or the lack of an emulator) left it; the log at
// `logPath`, or `logError` why it could not be written; the window closes by itself after
// `seconds`.
FirstStartResult firstStartResult(const FirstHall& first, const std::string& logPath, const std::string& logError,
                                  int seconds);

// The log's text: `when` (the time), the hall folder, the emulator and ROM folders, what came
// of it, and keldora-hall new's whole report.
std::string firstStartLog(const FirstHall& first, const std::string& folder, const std::string& when);

}  // namespace hall_tool
