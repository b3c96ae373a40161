// Which entries of a ROM folder are sets, and their names: what `new` looks for and what an
// update compares.
#pragma once

#include <string>

namespace hall_tool {

// MAME's short names: lower-case letters, digits and underscores.
bool isSetName(const std::string& s);

// The set name an entry of a ROM folder stands for (an archive, .zip or .7z, or a folder), by
// its file name, or "".
std::string setNameOf(const std::string& fileName, bool folder);

}  // namespace hall_tool
