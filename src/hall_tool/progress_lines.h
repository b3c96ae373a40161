// How far `keldora-hall new --progress-lines` has come, told to the program that started it
// (keldora, at its first start) as lines on standard output among the report's:
// "progress<TAB>STEP<TAB>DONE<TAB>FOUND". The report never has a line that begins so.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "hall_tool/progress_line.h"

namespace hall_tool {

// Writes a line for each count shown, at the pace of the terminal's line.
class ProgressLines : public Progress {
public:
    explicit ProgressLines(std::function<void(std::string_view)> write, ProgressPace::Clock clock = std::chrono::steady_clock::now);
    void show(std::string_view step, std::size_t done, std::size_t found) override;
    void clear() override {}

private:
    std::function<void(std::string_view)> write_;
    ProgressPace pace_;
};

struct ProgressCount {
    std::string step;
    std::size_t done = 0;
    std::size_t found = 0;
};

// The count a line tells (without its line end), or nothing when it is no progress line.
std::optional<ProgressCount> readProgressLine(std::string_view line);

}  // namespace hall_tool
