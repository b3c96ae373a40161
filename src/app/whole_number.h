// A whole number as the command line and the settings take one: decimal digits alone (no
// sign, no blanks), within a range.
#pragma once

#include <optional>
#include <string_view>

// The number `text` writes when it is within low..high (0 <= low <= high); nothing otherwise,
// however many digits it has.
std::optional<int> wholeNumber(std::string_view text, int low, int high);
