// What keldora says when start-up stops in a folder that has no game list at all: most likely
// it was started outside a hall, so the message names the folder and the ways to a hall.
#pragma once

#include <filesystem>
#include <string>

// The message for start-up's `error` in `folder` (the folder the program runs in): the error
// itself when the folder has a game list of any kind (a file that cannot be read, a folder, a
// broken link), and otherwise the error followed by the folder and what to do instead.
std::string startUpMessage(const std::string& error, const std::filesystem::path& folder);

// The folder the program runs in, from the root; empty when it cannot be told (it was removed).
std::filesystem::path workingFolder();
