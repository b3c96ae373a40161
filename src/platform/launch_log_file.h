// The launch log, $XDG_STATE_HOME/keldora/last-game.log (~/.local/state by default): what the
// last game was started with and how it ended, for a look after the hall has come back.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace platform {

// The log's path from XDG_STATE_HOME and HOME as given (either may be null; a relative
// XDG_STATE_HOME counts as unset); empty when neither gives a folder.
std::filesystem::path launchLogPath(const char* stateHome, const char* home);

// The first start's log, first-start.log beside it: what the first start made, for a look
// after the hall has opened (the same rules for the folder).
std::filesystem::path firstStartLogPath(const char* stateHome, const char* home);

// Replaces the log (either of them, or another state file: the play history) at `path` with
// `text` whole or not at all: the missing folders are made (0700), the text goes to a new file
// of its own (0600) that then takes the log's name, so a symbolic link planted at the log's
// name is never written through; one in the folder's place is followed (the user may keep the
// state elsewhere). The reason when it cannot ("" when written), naming a link that leads
// nowhere as such.
std::string writeLaunchLog(const std::filesystem::path& path, const std::string& text);

// A moment as the log gives it: UTC, to the second, "2026-12-17T03:04:05Z".
std::string logTime(std::chrono::system_clock::time_point when);

}  // namespace platform
