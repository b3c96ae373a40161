// The directory's list: every game of the building sorted by title, the words typed that
// narrow it, the line chosen and the jumps from initial letter to initial letter. Above the
// whole list, while nothing is typed, two short sections: the player's favourites and the games
// played last, given as (hall folder, short name) by whoever keeps them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "hall/building_games.h"

// A game as the sections name it.
struct GameKey {
    std::string hallFolder;  // HallFolder::path, as reachHalls names it
    std::string shortName;
    bool operator==(const GameKey&) const = default;
};

class GameDirectory {
public:
    // At most this many games of those played last are shown.
    static constexpr std::size_t kMostRecent = 10;

    struct Line {
        enum class Kind { Heading, Game };
        Kind kind = Kind::Game;
        std::string heading;               // a heading's text
        const BuildingGame* game = nullptr;  // a game's line
    };

    // The games sorted by title, letters compared without case or accents (then by hall and
    // short name), one line each; the same hall and short name twice is listed once.
    explicit GameDirectory(std::vector<BuildingGame> games = {});

    // The sections' games, in the order given; those the building does not hold are left out.
    void setSections(const std::vector<GameKey>& favourites, const std::vector<GameKey>& recent);

    // The words typed: a game is listed when every word begins a word of its title or of its
    // short name, without case or accents. Words are split at blanks. The first game is
    // chosen anew.
    void setFilter(std::string words);
    // Typed text added, or the last character taken back.
    void type(std::string_view text) { setFilter(filter_ + std::string(text)); }
    void eraseLast();
    const std::string& filter() const { return filter_; }

    const std::vector<Line>& lines() const { return lines_; }
    // The chosen line (always a game's while there is one); lines().size() when there is none.
    std::size_t chosen() const { return chosen_; }
    const BuildingGame* chosenGame() const { return chosen_ < lines_.size() ? lines_[chosen_].game : nullptr; }
    std::size_t gameCount() const { return sorted_.size(); }

    // The game `by` lines further down (up when negative), headings passed over; stops at the
    // first and the last.
    void move(int by);
    // The first game of the whole list whose initial follows the chosen one's (from a section:
    // the whole list's first game); the first game of the initial before the chosen one's.
    // Neither moves past the ends.
    void nextInitial();
    void previousInitial();
    // The initial a game is filed under: its title's first letter or digit, folded ("é" as
    // 'e'); '#' when it begins with neither.
    static char32_t initialOf(const BuildingGame& game);

    // The first line of `rows` lines shown that keeps the chosen line in view, moving as
    // little as it must from where it was.
    std::size_t firstShown(std::size_t rows);

private:
    struct Filed {
        BuildingGame game;
        std::u32string words;  // the folded words of title and short name, each after a U'\1'
        char32_t initial;
    };
    void rebuild();
    bool matches(const Filed& filed, const std::vector<std::u32string>& words) const;
    std::size_t firstOfWholeList() const;

    std::vector<Filed> sorted_;
    std::vector<std::size_t> favourites_, recent_;  // into sorted_
    std::string filter_;
    std::vector<Line> lines_;
    std::size_t chosen_ = 0;
    std::size_t top_ = 0;
};
