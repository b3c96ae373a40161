// What keldora-hall takes for an emulator's short name of a set: a name that can stand in a
// file name as it is, never a path of its own (no '/', no "..").
#pragma once

#include <algorithm>
#include <string>

namespace hall_tool {

// MAME's short names: lower-case letters, digits and underscores, at most 64 of them.
inline bool isSetName(const std::string& s) {
    return !s.empty() && s.size() <= 64 &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

}  // namespace hall_tool
