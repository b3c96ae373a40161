// Which entries of a ROM folder are sets, and their names: what `new` looks for and what an
// update compares.
#pragma once

#include <string>

namespace hall_tool {

// MAME's short names: lower-case letters, digits and underscores, at most 64 of them; a name
// that can stand in a file name as it is, never a path of its own (no '/', no "..").
bool isSetName(const std::string& s);

// The set name an entry of a ROM folder stands for (an archive, .zip or .7z, or a folder), by
// its file name, or "".
std::string setNameOf(const std::string& fileName, bool folder);

}  // namespace hall_tool
