/*
 * Keeps a list of games in the order of their last start or mark, and turns it into text and back.
 * Starts and marks go through entry(), which moves the game to the end and drops old ones when the
 * list is over its limits; played() adds time in place. text() writes two heading lines and a row
 * of seven fields for each game, and fromText() reads them back, refusing the whole text at the
 * first thing amiss. A game is known by folder and short name together, and no pair is listed
 * twice.
 */
#include "app/play_history.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <tuple>

#include "text/utf8.h"

namespace {

constexpr const char* kFirstLine = "# keldora play history 1";
constexpr const char* kColumnsLine =
    "# last started (UTC)\ttimes started\tseconds played\tfavourite\thall folder\tshort name\ttitle";
constexpr char kFavourite = '*';
constexpr char kNotFavourite = '-';
constexpr const char* kNever = "-";

// A text field with its backslashes, tabs and line ends written as \\, \t, \n and \r, and
// any other control character or byte that is no part of well-formed UTF-8 (a folder's name
// may hold any byte) as \xNN, so the file is plain text and every name comes back as it was.
std::string escaped(const std::string& text) {
    static constexpr const char* kHex = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int length = utf8::sequenceLength(std::string_view(text).substr(i));
        if (length > 1) {
            out.append(text, i, std::size_t(length));
            i += std::size_t(length);
            continue;
        }
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default:
                if (length == 1 && c >= 0x20 && c != 0x7f) {
                    out += char(c);
                } else {
                    // Two lower-case digits: 0x1b becomes \x1b, from kHex[1] and kHex[11].
                    out += "\\x";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                }
        }
        ++i;
    }
    return out;
}

// The value of a lower-case hex digit, or -1; capitals are refused, as escaped() writes none.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Undoes escaped(); none for a lone backslash at the end, an unknown letter after one or a bad \x
// pair.
std::optional<std::string> unescaped(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        if (++i == field.size()) return std::nullopt;
        switch (field[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 'x': {
                // Both digits must be there: in \x4, i is 1 and the size 3, so 1 + 2 >= 3 refuses
                // it.
                if (i + 2 >= field.size()) return std::nullopt;
                const int high = hexDigit(field[i + 1]), low = hexDigit(field[i + 2]);
                if (high < 0 || low < 0) return std::nullopt;
                out += char(high * 16 + low);
                i += 2;
                break;
            }
            default: return std::nullopt;
        }
    }
    return out;
}

std::string utcText(std::int64_t when) {
    const std::time_t t = std::time_t(when);
    std::tm utc{};
    if (!::gmtime_r(&t, &utc)) return kNever;
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::optional<std::int64_t> fromUtcText(const std::string& text) {
    if (text == kNever) return 0;
    std::tm utc{};
    int consumed = 0;
    // The length and consumed together refuse trailing text and a missing Z: %n is not counted
    // among the six, and consumed stays 0 unless the Z matched.
    if (text.size() != 20 || std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%n", &utc.tm_year, &utc.tm_mon,
                                         &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &consumed) != 6 ||
        consumed != 20)
        return std::nullopt;
    if (utc.tm_year < 1970 || utc.tm_mon < 1 || utc.tm_mon > 12 || utc.tm_mday < 1 || utc.tm_mday > 31 ||
        utc.tm_hour > 23 || utc.tm_min > 59 || utc.tm_sec > 60)
        return std::nullopt;
    // struct tm counts years from 1900 and months from 0: December 2026 is 126 and 11.
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    return std::int64_t(::timegm(&utc));
}

// A whole number from 0 to `most`, digits alone.
std::optional<std::int64_t> count(const std::string& text, std::int64_t most) {
    // Eighteen digits stay below the largest 64-bit number, so stoll() cannot overflow; an empty
    // text would make it throw.
    if (text.empty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const std::int64_t n = std::stoll(text);
    if (n > most) return std::nullopt;
    return n;
}

// One game's row, in the order fromText() takes f[0] to f[6]; a game marked but never started has
// "-" for its time. The names are escaped, so no tab or line end in them can split the row.
std::string line(const PlayedGame& g) {
    return (g.timesStarted > 0 ? utcText(g.lastStarted) : std::string(kNever)) + '\t' +
           std::to_string(g.timesStarted) + '\t' + std::to_string(g.secondsPlayed) + '\t' +
           (g.favourite ? kFavourite : kNotFavourite) + '\t' + escaped(g.folder) + '\t' + escaped(g.shortName) +
           '\t' + escaped(g.title) + '\n';
}

std::vector<std::string> fields(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t tab = text.find('\t', from);
        // At the last field tab is npos and the count runs past the end, where substr() stops. Two
        // tabs side by side give an empty field.
        out.push_back(text.substr(from, tab - from));
        if (tab == std::string::npos) return out;
        from = tab + 1;
    }
}

// Whether the text is such as a text file holds: well-formed UTF-8 without control characters
// other than tabs and line ends.
bool plainText(const std::string& text) {
    if (!utf8::isValid(text)) return false;
    // A carriage return counts as a control character here, so a file with CRLF line ends is
    // refused.
    return std::none_of(text.begin(), text.end(), [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return (u < 0x20 && c != '\t' && c != '\n') || u == 0x7f;
    });
}

}  // namespace

const PlayedGame* PlayHistory::find(const std::string& folder, const std::string& shortName) const {
    for (const PlayedGame& g : games_)
        if (g.folder == folder && g.shortName == shortName) return &g;
    return nullptr;
}

// Finds or makes the game's entry, puts it last and returns it; a known game keeps its counts,
// time and mark. The reference points into games_, so it holds only until the list changes next.
PlayedGame& PlayHistory::entry(const std::string& folder, const std::string& shortName, const std::string& title) {
    // The game moves to the end: the order is that of the last start or mark.
    PlayedGame kept{folder, shortName, title};
    const auto it = std::find_if(games_.begin(), games_.end(),
                                 [&](const PlayedGame& g) { return g.folder == folder && g.shortName == shortName; });
    if (it != games_.end()) {
        kept = std::move(*it);
        games_.erase(it);
    }
    kept.title = title;
    games_.push_back(std::move(kept));
    // Within the bound in memory too: the oldest go, favourites last.
    std::size_t bytes = std::string(kFirstLine).size() + std::string(kColumnsLine).size() + 2;
    // The sum is the length text() would have now; the 2 above stands for the ends of the heading
    // lines.
    for (const PlayedGame& g : games_) bytes += line(g).size();
    // The first pass drops unmarked games from the oldest on, the second favourites, and only if a
    // limit is still passed. i stays put after an erase, as the next game slides into its place,
    // and i + 1 < size() spares the game just added. With 1001 games inside the byte limit, the
    // first a favourite and the second not, i skips 0, the game at 1 goes and the loops end at
    // 1000.
    for (const bool favourites : {false, true})
        for (std::size_t i = 0; i + 1 < games_.size() && (games_.size() > kMostGames || bytes > kMostBytes);) {
            if (games_[i].favourite != favourites) {
                ++i;
                continue;
            }
            bytes -= line(games_[i]).size();
            games_.erase(games_.begin() + std::ptrdiff_t(i));
        }
    return games_.back();
}

void PlayHistory::started(const std::string& folder, const std::string& shortName, const std::string& title,
                          std::int64_t when) {
    PlayedGame& g = entry(folder, shortName, title);
    ++g.timesStarted;
    g.lastStarted = when;
}

// Leaves the order and title alone, and does nothing for a game not in the list.
void PlayHistory::played(const std::string& folder, const std::string& shortName, std::int64_t seconds) {
    for (PlayedGame& g : games_)
        if (g.folder == folder && g.shortName == shortName && seconds > 0) g.secondsPlayed += seconds;
}

bool PlayHistory::toggleFavourite(const std::string& folder, const std::string& shortName, const std::string& title) {
    const PlayedGame* known = find(folder, shortName);
    // Worked out before setFavourite(), which reorders games_, so that known may no longer point
    // at this game.
    const bool on = !(known && known->favourite);
    setFavourite(folder, shortName, title, on);
    return on;
}

void PlayHistory::setFavourite(const std::string& folder, const std::string& shortName, const std::string& title,
                               bool on) {
    // entry() puts the game last, so games_.back() below is this one; taking the mark from a
    // started game moves it to the end too.
    entry(folder, shortName, title).favourite = on;
    // A game neither started nor marked is not kept.
    if (!on && games_.back().timesStarted == 0) games_.pop_back();
}

std::vector<PlayedGame> PlayHistory::favourites() const {
    std::vector<PlayedGame> out;
    std::copy_if(games_.begin(), games_.end(), std::back_inserter(out), [](const PlayedGame& g) { return g.favourite; });
    std::stable_sort(out.begin(), out.end(), [](const PlayedGame& a, const PlayedGame& b) {
        return std::tie(a.title, a.folder, a.shortName) < std::tie(b.title, b.folder, b.shortName);
    });
    return out;
}

std::vector<PlayedGame> PlayHistory::recentlyPlayed() const {
    std::vector<PlayedGame> out;
    // Copied from the end, so that of two starts in the same second the stable sort keeps the
    // later in the list first. The sort is needed because marking a game also moves it to the end.
    std::copy_if(games_.rbegin(), games_.rend(), std::back_inserter(out), [](const PlayedGame& g) { return g.timesStarted > 0; });
    std::stable_sort(out.begin(), out.end(),
                     [](const PlayedGame& a, const PlayedGame& b) { return a.lastStarted > b.lastStarted; });
    if (out.size() > kRecentCount) out.resize(kRecentCount);
    return out;
}

std::string PlayHistory::text() const {
    std::string out = std::string(kFirstLine) + '\n' + kColumnsLine + '\n';
    for (const PlayedGame& g : games_) out += line(g);
    return out;
}

std::optional<PlayHistory> PlayHistory::fromText(const std::string& text, std::string& problem) {
    if (text.size() > kMostBytes) {
        problem = "it is larger than " + std::to_string(kMostBytes) + " bytes";
        return std::nullopt;
    }
    if (!plainText(text)) {
        problem = "it is not text";
        return std::nullopt;
    }
    if (text.rfind(std::string(kFirstLine) + '\n', 0) != 0) {
        problem = std::string("it does not begin with \"") + kFirstLine + "\"";
        return std::nullopt;
    }
    // The heading test has shown that text is not empty, so back() is allowed.
    if (text.back() != '\n') {
        problem = "its last line is cut short";
        return std::nullopt;
    }
    PlayHistory history;
    std::istringstream lines(text);
    std::string row;
    for (std::size_t n = 1; std::getline(lines, row); ++n) {
        if (row.empty() || row[0] == '#') continue;
        const std::string where = "line " + std::to_string(n) + ": ";
        const std::vector<std::string> f = fields(row);
        if (f.size() != 7) {
            problem = where + "not 7 fields parted by tabs";
            return std::nullopt;
        }
        PlayedGame g;
        const std::optional<std::int64_t> last = fromUtcText(f[0]);
        const std::optional<std::int64_t> times = count(f[1], 1'000'000'000);
        const std::optional<std::int64_t> seconds = count(f[2], std::int64_t(1) << 50);
        const std::optional<std::string> folder = unescaped(f[4]), shortName = unescaped(f[5]), title = unescaped(f[6]);
        if (!last || !times || !seconds || f[3].size() != 1 || (f[3][0] != kFavourite && f[3][0] != kNotFavourite) ||
            !folder || !shortName || !title || folder->empty() || shortName->empty()) {
            problem = where + "a field does not read";
            return std::nullopt;
        }
        // Tests the text, not the number, since 1970-01-01T00:00:00Z also reads as 0.
        if ((*times > 0) != (f[0] != kNever)) {
            problem = where + "a game started has no time of its last start, or the reverse";
            return std::nullopt;
        }
        if (history.find(*folder, *shortName)) {
            problem = where + "the game is listed twice";
            return std::nullopt;
        }
        // The values follow the order of PlayedGame's fields; times is at most 1,000,000,000,
        // which fits a 32-bit int.
        g = {*folder, *shortName, *title, int(*times), *last, *seconds, f[3][0] == kFavourite};
        // Tested before the game is added: the 1000th is taken, the 1001st refuses the file.
        if (history.games_.size() == kMostGames) {
            problem = "it lists more than " + std::to_string(kMostGames) + " games";
            return std::nullopt;
        }
        history.games_.push_back(std::move(g));
    }
    return history;
}

std::string dayText(std::int64_t when) {
    const std::time_t t = std::time_t(when);
    std::tm local{};
    if (!::localtime_r(&t, &local)) return "";
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // tm_mon runs from 0 to 11, as kMonths does, and tm_year counts from 1900, so 11 and 126 give
    // Dec 2026.
    return std::to_string(local.tm_mday) + " " + kMonths[local.tm_mon] + " " + std::to_string(local.tm_year + 1900);
}

std::string playedLine(const PlayedGame* game) {
    if (!game) return "";
    std::string text = game->favourite ? "\u2605 Favourite" : "";
    if (game->timesStarted > 0) {
        if (!text.empty()) text += "   ";
        text += "Played " + std::to_string(game->timesStarted) + (game->timesStarted == 1 ? " time" : " times") +
                ", last on " + dayText(game->lastStarted);
    }
    return text;
}
