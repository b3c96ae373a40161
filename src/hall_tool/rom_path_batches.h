// ROM paths as the emulator can be given them: MAME takes its ROM folders as one -rompath
// argument, joined by ';' (its settings file reads no longer line than 4 KiB, and a second
// -rompath replaces the first), and the system takes no argument longer than 128 KiB. When the
// folders do not fit, each request names the folders its sets need.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace hall_tool {

// The longest argument a program can be started with (the system's 128 KiB, its end included).
constexpr std::size_t kLongestArgument = 128 * 1024 - 1;

// Whether the folders, joined by ';', fit in one argument.
bool fitOneArgument(const std::vector<std::string>& romPaths);

struct RomPathBatch {
    std::vector<std::string> romPaths;  // in the order first needed
    std::vector<std::string> sets;
};

// The sets shared out into requests whose folders fit one argument, in their order: each set
// in the first batch that still has room for the folders `foldersOf` says it needs.
std::vector<RomPathBatch> shareOutRomPaths(const std::vector<std::string>& sets,
                                           const std::function<std::vector<std::string>(const std::string&)>& foldersOf);

}  // namespace hall_tool
