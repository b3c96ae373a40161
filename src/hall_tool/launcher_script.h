// The hall's mame32p.exe: a small sh script that starts the emulator with the hall's ROM paths
// and options and hands on the arguments keldora gives it.
#pragma once

#include <string>
#include <vector>

namespace hall_tool {

// A word quoted for sh so that it arrives exactly as it is: inside single quotes, where
// nothing is expanded, with each single quote written '\''.
std::string shellQuoted(const std::string& word);

// The script's text. `emulator` and the ROM paths should be absolute: the script runs in the
// hall folder.
std::string launcherScript(const std::string& emulator, const std::vector<std::string>& romPaths,
                           const std::vector<std::string>& emulatorOptions);

// The emulator's arguments that name the ROM paths (MAME's -rompath, paths joined by ';'),
// or none.
std::vector<std::string> romPathArguments(const std::vector<std::string>& romPaths);

}  // namespace hall_tool
