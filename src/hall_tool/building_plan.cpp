#include "hall_tool/building_plan.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>

#include "text/letter_fold.h"
#include "text/utf8.h"

namespace hall_tool {

namespace {

constexpr std::string_view kRangeDash = "\u2013";  // en dash: "A–C"
constexpr std::size_t kLongestPrefix = 20;         // characters of a title in a label at most
constexpr std::size_t kLongestFolderName = 32;
constexpr const char* kHubLabel = "Hub";

bool isAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// A title as a label shows it: its characters, blanks at the start dropped.
std::u32string shownTitle(const MachineInfo& m) {
    std::u32string s = utf8::codePoints(m.title.empty() ? m.name : m.title);
    s.erase(0, std::min(s.size(), s.find_first_not_of(U" \t")));
    return s;
}

// A title as the alphabet orders it: letters without case or accents.
std::u32string foldedTitle(const std::u32string& shown) { return text::folded(shown); }

// What a game is grouped by, as the door's label shows it; blanks and control characters
// around it dropped, those inside made blanks (a label is one line).
std::string groupKey(const MachineInfo& m, GroupBy by) {
    std::string s = by == GroupBy::Year ? m.year : m.maker;
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return by == GroupBy::Year ? "year unknown" : "maker unknown";
    return s.substr(first, s.find_last_not_of(' ') + 1 - first);
}

struct SortedGame {
    MachineInfo info;
    std::u32string shown;  // as labels show it
    std::u32string title;  // folded
    std::string key;       // the group it belongs to: a year, a maker, or by title the first letter
};

// Titles that begin with a letter come after all others (digits, signs, other scripts), so
// that the alphabetical ranges run A to Z without a break.
std::string titleKey(const std::u32string& title) {
    if (title.empty() || !isAsciiLetter(title[0])) return "#";
    return std::string(1, char(title[0]));
}

bool before(const SortedGame& a, const SortedGame& b, GroupBy by) {
    if (by == GroupBy::Title) {
        const bool aLetter = a.key != "#", bLetter = b.key != "#";
        return std::tie(aLetter, a.title, a.info.name) < std::tie(bLetter, b.title, b.info.name);
    }
    // Unknown years and makers last.
    const bool aUnknown = a.info.year.empty() && by == GroupBy::Year, bUnknown = b.info.year.empty() && by == GroupBy::Year;
    return std::tie(aUnknown, a.key, a.title, a.info.name) < std::tie(bUnknown, b.key, b.title, b.info.name);
}

// How many characters of `title` tell it from `neighbour`: the shortest start (at least one
// character) that differs from the same start of it, letters compared as the alphabet orders
// them; the whole title (at most kLongestPrefix characters) when none does.
std::size_t distinguishingLength(const std::u32string& title, const std::u32string* neighbour) {
    const auto same = [&](std::size_t at) {
        return at < neighbour->size() && text::foldedLetter((*neighbour)[at]) == text::foldedLetter(title[at]);
    };
    std::size_t length = 1;
    if (neighbour)
        while (length < title.size() && length < kLongestPrefix && same(length - 1)) ++length;
    return length;
}

// The first `length` characters of a title, as the title writes them.
std::string startOf(const std::u32string& title, std::size_t length) {
    std::string out;
    for (char32_t c : title.substr(0, length)) out += utf8::encode(c);
    return out.empty() ? "?" : out;
}

std::string range(const std::string& first, const std::string& last) {
    return first == last ? first : first + std::string(kRangeDash) + last;
}

// The titles from `first` to `last` as a range of their starts, as long as it takes to tell
// them from the titles before and after (none at an end), both ends as long: "Sa–Sc".
std::string titleRange(const std::u32string& first, const std::u32string* before, const std::u32string& last,
                       const std::u32string* after) {
    const std::size_t length = std::max(distinguishingLength(first, before), distinguishingLength(last, after));
    // Starts that differ in case or accents alone are one: "XE", not "XE–xe".
    if (foldedTitle(first.substr(0, length)) == foldedTitle(last.substr(0, length))) return startOf(first, length);
    return range(startOf(first, length), startOf(last, length));
}

// The label of the games [first, last]: the range of titles by title; otherwise the range of
// years or makers, with the range of titles added where a year or maker spans halls.
std::string labelOf(const std::vector<SortedGame>& g, std::size_t first, std::size_t last, GroupBy by) {
    const std::u32string* previous = first > 0 ? &g[first - 1].shown : nullptr;
    const std::u32string* next = last + 1 < g.size() ? &g[last + 1].shown : nullptr;
    if (by == GroupBy::Title) return titleRange(g[first].shown, previous, g[last].shown, next);
    const bool splitBefore = previous && g[first - 1].key == g[first].key;
    const bool splitAfter = next && g[last + 1].key == g[last].key;
    if (g[first].key == g[last].key)
        return g[first].key + (splitBefore || splitAfter
                                   ? " (" + titleRange(g[first].shown, splitBefore ? previous : nullptr, g[last].shown,
                                                       splitAfter ? next : nullptr) + ")"
                                   : "");
    const auto end = [](const std::u32string& title, const std::u32string* neighbour) {
        return " (" + startOf(title, distinguishingLength(title, neighbour)) + ")";
    };
    return range(g[first].key + (splitBefore ? end(g[first].shown, previous) : ""),
                 g[last].key + (splitAfter ? end(g[last].shown, next) : ""));
}

// A folder name made of the label: lower-case ASCII letters (accents dropped: "Ärger" gives
// "arger") and digits, runs of anything else one dash; never empty, never starting with a dot
// or a dash, and not taken by a sibling.
std::string folderName(const std::string& label, std::set<std::string>& taken) {
    std::string name;
    for (char32_t l : foldedTitle(utf8::codePoints(label))) {
        if ((l >= U'a' && l <= U'z') || (l >= U'0' && l <= U'9'))
            name += char(l);
        else if (!name.empty() && name.back() != '-')
            name += '-';
    }
    if (name.size() > kLongestFolderName) name.resize(kLongestFolderName);
    while (!name.empty() && name.back() == '-') name.pop_back();
    if (name.empty()) name = "hall";
    std::string unique = name;
    for (int n = 2; !taken.insert(unique).second; ++n) unique = name + "-" + std::to_string(n);
    return unique;
}

// Labels that doors side by side would show alike (halls of one title, or one year) told
// apart by their number among them: "Same title 1", "Same title 2".
void numberAlike(std::vector<std::string>& labels) {
    std::map<std::string, int> count, seen;
    for (const std::string& label : labels) ++count[label];
    for (std::string& label : labels)
        if (count[label] > 1) label.append(" ").append(std::to_string(++seen[label]));
}

struct Span {
    std::size_t first, last;  // games [first, last]
};

// Consecutive games into halls of at most `most`: whole groups together as far as they fit, a
// group larger than a hall shared out evenly over halls of its own.
std::vector<Span> packGames(const std::vector<SortedGame>& g, std::size_t most) {
    std::vector<Span> spans;
    std::size_t open = 0, count = 0;  // the hall being filled: its first game, its games
    auto close = [&] {
        if (count > 0) spans.push_back({open, open + count - 1});
        count = 0;
    };
    for (std::size_t start = 0; start < g.size();) {
        std::size_t end = start;
        while (end < g.size() && g[end].key == g[start].key) ++end;
        const std::size_t size = end - start;
        if (size > most) {
            close();
            const std::size_t parts = (size + most - 1) / most;
            for (std::size_t p = 0, at = start; p < parts; ++p) {
                const std::size_t n = size / parts + (p < size % parts ? 1 : 0);
                spans.push_back({at, at + n - 1});
                at += n;
            }
        } else {
            if (count + size > most) close();
            if (count == 0) open = start;
            count += size;
        }
        start = end;
    }
    close();
    return spans;
}

// Consecutive spans joined into `parts` spans, as evenly as they go.
std::vector<std::vector<Span>> shareOut(const std::vector<Span>& spans, std::size_t parts) {
    std::vector<std::vector<Span>> out(parts);
    for (std::size_t p = 0, at = 0; p < parts; ++p) {
        const std::size_t n = spans.size() / parts + (p < spans.size() % parts ? 1 : 0);
        out[p].assign(spans.begin() + long(at), spans.begin() + long(at + n));
        at += n;
    }
    return out;
}

}  // namespace

std::optional<GroupBy> groupByNamed(std::string_view word) {
    if (word == "title") return GroupBy::Title;
    if (word == "year") return GroupBy::Year;
    if (word == "maker") return GroupBy::Maker;
    return std::nullopt;
}

Building planBuilding(std::vector<MachineInfo> games, GroupBy by, std::size_t gamesPerHall, std::size_t doorsPerHall) {
    if (games.size() > kMostBuildingGames) throw std::invalid_argument("more games than a building holds");
    if (gamesPerHall == 0 || doorsPerHall < 2) throw std::invalid_argument("halls too small for a building");
    std::vector<SortedGame> sorted;
    sorted.reserve(games.size());
    for (MachineInfo& m : games) {
        SortedGame s{std::move(m), {}, {}, {}};
        s.shown = shownTitle(s.info);
        s.title = foldedTitle(s.shown);
        s.key = by == GroupBy::Title ? titleKey(s.title) : groupKey(s.info, by);
        sorted.push_back(std::move(s));
    }
    std::stable_sort(sorted.begin(), sorted.end(), [by](const SortedGame& a, const SortedGame& b) { return before(a, b, by); });

    Building building;
    for (const SortedGame& s : sorted) building.games.push_back(s.info);
    building.halls.push_back({"", kHubLabel, -1, {}, {}});
    const std::vector<Span> halls = packGames(sorted, gamesPerHall);
    if (halls.size() <= 1) {
        for (std::size_t i = 0; i < sorted.size(); ++i) building.halls[0].games.push_back(i);
        return building;
    }

    // The halls entered from `parent`, one a span, in their order; their indices.
    auto add = [&](int parent, const std::vector<Span>& spans) {
        std::vector<std::string> labels;
        for (const Span& span : spans) labels.push_back(labelOf(sorted, span.first, span.last, by));
        numberAlike(labels);
        std::set<std::string> siblings;
        std::vector<int> added;
        for (std::size_t k = 0; k < spans.size(); ++k) {
            PlannedHall hall;
            hall.label = labels[k];
            const std::string& parentFolder = building.halls[std::size_t(parent)].folder;
            hall.folder = (parentFolder.empty() ? "" : parentFolder + "/") + folderName(hall.label, siblings);
            hall.parent = parent;
            building.halls.push_back(hall);
            added.push_back(int(building.halls.size() - 1));
            building.halls[std::size_t(parent)].halls.push_back(added.back());
        }
        return added;
    };
    auto fill = [&](const std::vector<int>& added, const std::vector<Span>& spans) {
        for (std::size_t k = 0; k < spans.size(); ++k)
            for (std::size_t i = spans[k].first; i <= spans[k].last; ++i)
                building.halls[std::size_t(added[k])].games.push_back(i);
    };
    if (halls.size() <= doorsPerHall) {
        fill(add(0, halls), halls);
        return building;
    }
    // A level of group halls between: each has a door back besides those to its halls.
    const std::size_t groups = (halls.size() + doorsPerHall - 2) / (doorsPerHall - 1);
    if (groups > doorsPerHall) throw std::invalid_argument("more halls than two levels of doors reach");
    const std::vector<std::vector<Span>> shared = shareOut(halls, groups);
    std::vector<Span> groupSpans;
    for (const std::vector<Span>& group : shared) groupSpans.push_back({group.front().first, group.back().last});
    const std::vector<int> groupHalls = add(0, groupSpans);
    for (std::size_t k = 0; k < shared.size(); ++k) fill(add(groupHalls[k], shared[k]), shared[k]);
    return building;
}

}  // namespace hall_tool
