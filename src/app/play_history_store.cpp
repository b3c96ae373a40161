/*
 * Loads the history through the file access handed in and saves it back. load() goes before
 * save(), since a file it can neither read nor set aside clears writable_, and save() then writes
 * nothing. An empty path clears it from the start.
 */
#include "app/play_history_store.h"

#include "app/xdg_folder.h"

std::filesystem::path playHistoryPath(const char* stateHome, const char* home) {
    const std::filesystem::path base = xdgFolder(stateHome, home, ".local/state");
    return base.empty() ? base : base / "keldora" / "played.txt";
}

PlayHistoryStore::PlayHistoryStore(std::filesystem::path path, StateFileAccess access, std::ostream& messages)
    : path_(std::move(path)), access_(std::move(access)), messages_(messages), writable_(!path_.empty()) {}

PlayHistory PlayHistoryStore::load() {
    if (path_.empty()) return {};
    std::string problem;
    const std::optional<std::string> text = access_.read(path_, problem);
    // No text and no problem means there is no file yet; a read that failed and a text fromText()
    // refuses both go on to the steps below.
    if (!text && problem.empty()) return {};
    if (text)
        if (std::optional<PlayHistory> history = PlayHistory::fromText(*text, problem)) return *history;
    std::filesystem::path aside;
    const std::string failed = access_.setAside(path_, aside);
    if (failed.empty()) {
        messages_ << "keldora: the play history " << path_.string() << " cannot be read (" << problem
                  << "); it is kept as " << aside.string() << " and a new one begins" << std::endl;
    } else {
        writable_ = false;
        messages_ << "keldora: the play history " << path_.string() << " cannot be read (" << problem
                  << ") nor set aside (" << failed << "); what is played is not kept this run" << std::endl;
    }
    return {};
}

void PlayHistoryStore::save(const PlayHistory& history) {
    if (!writable_) return;
    const std::string failed = access_.replace(path_, history.text());
    // failing_ still holds the outcome of the save before, so of three failures in a row only the
    // first is told.
    if (!failed.empty() && !failing_)
        messages_ << "keldora: the play history cannot be saved: " << failed << "; the file keeps what it had" << std::endl;
    failing_ = !failed.empty();
}
