// Reading a state file of the program's own (in $XDG_STATE_HOME/keldora) that something else
// may have put in its place, and setting one aside that cannot be read. Writing one goes
// through writeLaunchLog (platform/launch_log_file.h): a new file that then takes the name.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The text of the regular file at `path` (a symbolic link to one counts), read whole; never
// waits, whatever is at the name: a FIFO, a device, a folder, a link that leads nowhere or a
// file larger than `mostBytes` is not opened for reading (or, if it became one meanwhile, not
// read) and gives none with `problem` saying what it is. None with `problem` empty: nothing
// is at the name.
std::optional<std::string> readStateFile(const std::filesystem::path& path, std::size_t mostBytes,
                                         std::string& problem);

// Gives what is at `path` another name beside it, "NAME.unreadable-2026-12-18T10:25:32Z" (with
// "-2", "-3", … when that is taken), so that nothing of it is lost and a new file can begin;
// `asideAs` is that name. The reason when it cannot, or "".
std::string setStateFileAside(const std::filesystem::path& path, std::filesystem::path& asideAs);

}  // namespace platform
