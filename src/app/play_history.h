// What was played: for each game (its hall folder and short name) the title, how often it was
// started, when last, how long it was played in all, and whether it is a favourite. Kept in
// memory as the hall runs; written as a small text file (docs/play-history.md) that never
// grows past kMostBytes: the games started longest ago go first, favourites last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PlayedGame {
    std::string folder;     // the hall folder, as an absolute path
    std::string shortName;  // the short name handed to the emulator
    std::string title;      // the title the game had when it was last started or marked
    int timesStarted = 0;
    std::int64_t lastStarted = 0;    // seconds since 1970 (UTC); 0: never started
    std::int64_t secondsPlayed = 0;  // in all
    bool favourite = false;

    bool operator==(const PlayedGame&) const = default;
};

class PlayHistory {
public:
    // The file's bound: at most this many games and bytes.
    static constexpr std::size_t kMostGames = 1000;
    static constexpr std::size_t kMostBytes = 256 << 10;
    // How many games "recently played" holds.
    static constexpr std::size_t kRecentCount = 10;

    // The game, or none when it was never started nor marked.
    const PlayedGame* find(const std::string& folder, const std::string& shortName) const;

    // A start of the game at `when` (seconds since 1970): counted, and the title kept.
    void started(const std::string& folder, const std::string& shortName, const std::string& title, std::int64_t when);
    // The game started last ran for `seconds` (a negative count, from a clock set back, adds nothing).
    void played(const std::string& folder, const std::string& shortName, std::int64_t seconds);
    // Marks the game a favourite or takes the mark away; returns the mark it has now.
    bool toggleFavourite(const std::string& folder, const std::string& shortName, const std::string& title);
    void setFavourite(const std::string& folder, const std::string& shortName, const std::string& title, bool on);

    // The favourites by title (then hall folder and short name).
    std::vector<PlayedGame> favourites() const;
    // The games started most recently, newest first, at most kRecentCount.
    std::vector<PlayedGame> recentlyPlayed() const;
    // Every game kept, the one started or marked longest ago first.
    const std::vector<PlayedGame>& games() const { return games_; }

    // The file's text, within the bound: the games started longest ago are left out (the
    // favourites only when the others are not enough).
    std::string text() const;
    // The history a file's text holds; none, with `problem` saying where and what, when the
    // text is not such a file (binary, cut, a line that does not read).
    static std::optional<PlayHistory> fromText(const std::string& text, std::string& problem);

private:
    PlayedGame& entry(const std::string& folder, const std::string& shortName, const std::string& title);
    std::vector<PlayedGame> games_;  // in the order of their last start or mark
};

// The panel's line under the title: "★ Favourite", "Played 3 times, last on 18 Dec 2026" or
// both; "" for a game that was neither played nor marked (or none).
std::string playedLine(const PlayedGame* game);
// A day as a player reads it, in local time: "18 Dec 2026".
std::string dayText(std::int64_t when);
