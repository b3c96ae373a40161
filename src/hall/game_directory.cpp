/*
 * Keeps the games sorted by title and builds from them the lines of a list to choose from. The
 * constructor fills sorted_; setSections, setFilter and eraseLast change what is picked from it
 * and end in rebuild, which makes the lines anew and puts the choice on the first game. move,
 * nextInitial and previousInitial shift chosen_ within those lines, and firstShown scrolls top_
 * after it. Lines point into sorted_ and the sections hold indexes into it, so its order must not
 * change after construction.
 */
#include "hall/game_directory.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "hall/file_identity.h"
#include "text/letter_fold.h"
#include "text/utf8.h"

namespace {

bool isWordCharacter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || c > 0x7F;
}

// The folded words of a text, split at everything that is no letter or digit.
std::vector<std::u32string> wordsOf(std::string_view text) {
    std::vector<std::u32string> words;
    std::u32string word;
    for (const char32_t c : text::folded(utf8::codePoints(text))) {
        if (isWordCharacter(c)) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// Puts \1, which no word can contain, before each word, so that matches finds beginnings of words
// by a plain search: star and race become \1star\1race, where \1ra is found and \1ar is not.
std::u32string joined(const std::vector<std::u32string>& words) {
    std::u32string all;
    for (const std::u32string& w : words) all.append(1, U'\1').append(w);
    return all;
}

}  // namespace

// The first letter or digit decides. One that is not a to z or 0 to 9 after folding gives #, as
// does a title without any.
char32_t GameDirectory::initialOf(const BuildingGame& game) {
    for (const char32_t c : text::folded(utf8::codePoints(game.title)))
        if (isWordCharacter(c)) return (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') ? c : U'#';
    return U'#';
}

GameDirectory::GameDirectory(std::vector<BuildingGame> games) {
    std::set<std::pair<std::string, std::string>> listed;
    std::vector<std::pair<std::u32string, Filed>> keyed;
    keyed.reserve(games.size());
    for (BuildingGame& game : games) {
        if (!listed.insert({game.hall.path, game.shortName}).second) continue;
        // Words, initial and key are all taken before game is moved from below.
        std::vector<std::u32string> words = wordsOf(game.title);
        for (std::u32string& w : wordsOf(game.shortName)) words.push_back(std::move(w));
        const char32_t initial = initialOf(game);
        std::u32string key = text::folded(utf8::codePoints(game.title));
        keyed.push_back({std::move(key), Filed{std::move(game), joined(words), initial}});
    }
    // Games of one title are ordered by hall label, then by short name; what is still equal keeps
    // the building's order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first, a.second.game.hallLabel, a.second.game.shortName) <
               std::tie(b.first, b.second.game.hallLabel, b.second.game.shortName);
    });
    sorted_.reserve(keyed.size());
    for (auto& [key, filed] : keyed) sorted_.push_back(std::move(filed));
    rebuild();
}

void GameDirectory::setSections(const std::vector<GameKey>& favourites, const std::vector<GameKey>& recent) {
    // A hall is known by its folder's name or, where the names differ (the play history names
    // folders by their absolute paths, the building as its doors reach them), by its identity.
    std::map<std::string, std::optional<FileIdentity>> identities;
    // Failed lookups are remembered too, so a path is looked up at most once in a call.
    const auto identity = [&identities](const std::string& path) {
        auto [at, added] = identities.try_emplace(path);
        if (added) at->second = identityOf(path.empty() ? "." : path, true);
        return at->second;
    };
    const auto sameHall = [&identity](const std::string& a, const std::string& b) {
        if (a == b) return true;
        const std::optional<FileIdentity> folder = identity(a);
        return folder && folder == identity(b);
    };
    const auto find = [this, &sameHall](const std::vector<GameKey>& keys, std::size_t most) {
        std::vector<std::size_t> found;
        // The result follows the order of the keys. A key that matches no game, or one already
        // found, does not count towards most.
        for (const GameKey& key : keys) {
            if (found.size() == most) break;
            for (std::size_t i = 0; i < sorted_.size(); ++i)
                if (sorted_[i].game.shortName == key.shortName && sameHall(sorted_[i].game.hall.path, key.hallFolder)) {
                    if (std::find(found.begin(), found.end(), i) == found.end()) found.push_back(i);
                    break;
                }
        }
        return found;
    };
    favourites_ = find(favourites, sorted_.size());
    recent_ = find(recent, kMostRecent);
    rebuild();
}

void GameDirectory::setFilter(std::string words) {
    filter_ = std::move(words);
    rebuild();
}

void GameDirectory::eraseLast() {
    // An é at the end is the bytes C3 A9: the loop steps back over A9, the line after it over C3,
    // and both are cut off.
    std::size_t at = filter_.size();
    // Back over the continuation bytes to the character's first byte.
    while (at > 0 && (static_cast<unsigned char>(filter_[at - 1]) & 0xC0) == 0x80) --at;
    if (at > 0) --at;
    setFilter(filter_.substr(0, at));
}

bool GameDirectory::matches(const Filed& filed, const std::vector<std::u32string>& words) const {
    for (const std::u32string& word : words)
        if (filed.words.find(U'\1' + word) == std::u32string::npos) return false;
    return true;
}

void GameDirectory::rebuild() {
    lines_.clear();
    const auto game = [this](std::size_t i) { lines_.push_back({Line::Kind::Game, {}, &sorted_[i].game}); };
    const std::vector<std::u32string> words = wordsOf(filter_);
    // A filter without a letter or digit, such as blanks alone, has no words and keeps the
    // sections. With words, the lines are the matching games alone, without headings.
    if (words.empty() && !(favourites_.empty() && recent_.empty())) {
        if (!favourites_.empty()) lines_.push_back({Line::Kind::Heading, "Favourites", nullptr});
        for (const std::size_t i : favourites_) game(i);
        if (!recent_.empty()) lines_.push_back({Line::Kind::Heading, "Recently played", nullptr});
        for (const std::size_t i : recent_) game(i);
        lines_.push_back({Line::Kind::Heading, "All games", nullptr});
    }
    for (std::size_t i = 0; i < sorted_.size(); ++i)
        if (words.empty() || matches(sorted_[i], words)) game(i);
    chosen_ = 0;
    while (chosen_ < lines_.size() && !lines_[chosen_].game) ++chosen_;
    top_ = 0;
}

void GameDirectory::move(int by) {
    if (!chosenGame()) return;
    const int step = by < 0 ? -1 : 1;
    // chosen_ follows after each single step, so a move that is too long ends on the last game it
    // reached. The inner loop passes over headings.
    for (int left = by < 0 ? -by : by; left > 0; --left) {
        std::size_t at = chosen_;
        do {
            if ((step < 0 && at == 0) || (step > 0 && at + 1 >= lines_.size())) return;
            at = std::size_t(std::ptrdiff_t(at) + step);
        } while (!lines_[at].game);
        chosen_ = at;
    }
}

std::size_t GameDirectory::firstOfWholeList() const {
    std::size_t at = lines_.size();
    // The whole list is what follows the last heading (or everything when there is none).
    while (at > 0 && lines_[at - 1].game) --at;
    return at;
}

void GameDirectory::nextInitial() {
    if (!chosenGame()) return;
    const std::size_t whole = firstOfWholeList();
    // From a section above, the first press goes to the start of the whole list, whatever the
    // initials are.
    if (chosen_ < whole) {
        if (whole < lines_.size()) chosen_ = whole;
        return;
    }
    const char32_t initial = initialOf(*chosenGame());
    for (std::size_t i = chosen_ + 1; i < lines_.size(); ++i)
        if (initialOf(*lines_[i].game) != initial) {
            chosen_ = i;
            return;
        }
}

void GameDirectory::previousInitial() {
    if (!chosenGame()) return;
    const std::size_t whole = firstOfWholeList();
    if (chosen_ <= whole) return;
    // Back to the first line of the chosen initial, then on to the first of the one before.
    std::size_t start = chosen_;
    while (start > whole && initialOf(*lines_[start - 1].game) == initialOf(*lines_[start].game)) --start;
    if (start == whole) return;
    std::size_t before = start - 1;
    while (before > whole && initialOf(*lines_[before - 1].game) == initialOf(*lines_[before].game)) --before;
    chosen_ = before;
}

std::size_t GameDirectory::firstShown(std::size_t rows) {
    if (rows == 0) return 0;
    if (chosen_ < lines_.size()) {
        if (chosen_ < top_) top_ = chosen_;
        if (chosen_ >= top_ + rows) top_ = chosen_ + 1 - rows;
    }
    // A heading right above the first game shows with it.
    if (top_ > 0 && top_ == chosen_ && !lines_[top_ - 1].game) --top_;
    return top_;
}
