// Where the play history is kept between runs, $XDG_STATE_HOME/keldora/played.txt
// (~/.local/state by default), and the rules of keeping it: a file that cannot be read is set
// aside under another name and a new one begun, a write that fails leaves the old file whole,
// each told in one line. The file access itself is the platform's, handed in.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "app/play_history.h"

// How the store reaches its file.
struct StateFileAccess {
    // The file's text; none when nothing is at the name (`problem` empty) or it cannot be
    // read (`problem` says why). Never waits.
    std::function<std::optional<std::string>(const std::filesystem::path& path, std::string& problem)> read;
    // Gives the file another name beside it (`asideAs`); the reason when it cannot, or "".
    std::function<std::string(const std::filesystem::path& path, std::filesystem::path& asideAs)> setAside;
    // Replaces the file with `text` whole or not at all; the reason when it cannot, or "".
    std::function<std::string(const std::filesystem::path& path, const std::string& text)> replace;
};

// The play history's file from XDG_STATE_HOME and HOME as given (either may be null; a
// relative XDG_STATE_HOME counts as unset); empty when neither gives a folder.
std::filesystem::path playHistoryPath(const char* stateHome, const char* home);

class PlayHistoryStore {
public:
    // The store of the file at `path` (empty: none, and nothing is kept), telling its troubles
    // to `messages`, a line each.
    PlayHistoryStore(std::filesystem::path path, StateFileAccess access, std::ostream& messages);

    // What the file holds; an empty history when there is none yet. A file that cannot be
    // read is set aside and the history begins empty; one that cannot even be set aside is
    // left as it is and nothing is written this run.
    PlayHistory load();
    // Writes the history; a write that fails is told once (until one works again) and the
    // file stays as it was.
    void save(const PlayHistory& history);

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    StateFileAccess access_;
    std::ostream& messages_;
    bool writable_ = true;
    bool failing_ = false;  // the last write failed and was told
};
