// A program's output read line by line: the emulator's answers to keldora-hall, and
// keldora-hall's own to keldora's first start.
#pragma once

#include <functional>
#include <string_view>
#include <string>

#include "hall/byte_source.h"

namespace hall_tool {

// readLines' word for an output without a byte.
inline constexpr std::string_view kPrintedNothing = "printed nothing";

// Gives each line of `source` to `line` (CR LF or LF line ends; the last line needs none).
// Returns why the output is unusable: it could not be read, printed nothing, or holds a line
// longer than 1 MiB (reading stops there); "" otherwise.
std::string readLines(ByteSource& source, const std::function<void(const std::string&)>& line);

}  // namespace hall_tool
