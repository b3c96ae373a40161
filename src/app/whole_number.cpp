#include "app/whole_number.h"

std::optional<int> wholeNumber(std::string_view text, int low, int high) {
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > high) return std::nullopt;  // also keeps the sum far from overflowing
    }
    if (value < low) return std::nullopt;
    return int(value);
}
