/*
 * Sorts the emulator's output, line by line, into what it says of each set asked about. take tries
 * a line as a verdict, then as the summary, and otherwise searches it for names that noteDetail
 * can match. The constructor fixes the keys of said_, and no entry is made later for other sets.
 * good and whyNot answer from what has gathered so far, so their answers can change until the last
 * line is taken.
 */
#include "hall_tool/verify_answer.h"

#include <algorithm>
#include <cctype>

namespace hall_tool {

namespace {

constexpr std::string_view kVerdictStart = "romset ";
constexpr std::string_view kBlanks = " \t";

// Only s is folded to lower case, so end must be given in lower case.
bool endsWithNoCase(std::string_view s, std::string_view end) {
    return s.size() >= end.size() &&
           std::equal(end.begin(), end.end(), s.end() - std::ptrdiff_t(end.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// "N romsets found" and what follows it.
bool isSummary(std::string_view line) {
    const std::size_t digits = line.find_first_not_of("0123456789");
    return digits > 0 && digits != std::string_view::npos && line.substr(digits).starts_with(" romsets found");
}

}  // namespace

VerifyAnswer::VerifyAnswer(const std::vector<std::string>& sets) {
    // The lookup itself makes the empty entry; a set listed twice still has one.
    for (const std::string& s : sets) said_[s];
}

bool VerifyAnswer::take(const std::string& line) {
    if (line.find_first_not_of(kBlanks) == std::string::npos) return false;
    if (line.starts_with(kVerdictStart)) {
        const std::string rest = line.substr(kVerdictStart.size());
        std::string name = rest.substr(0, rest.find_first_of(kBlanks));
        // A set that was not found is named in quotes, which must go before the lookup, as the
        // keys have none.
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
        const auto it = said_.find(name);
        if (it == said_.end()) return false;
        // Counted on the first verdict only, so a repeated one replaces the text without raising
        // the count.
        if (it->second.verdict.empty()) ++verdicts_;
        it->second.verdict = line;
        it->second.good = rest.ends_with(" is good") || rest.ends_with(" is best available");
        return true;
    }
    if (isSummary(line)) {
        if (summary_.empty()) summary_ = line;
        return false;
    }
    if (firstLine_.empty()) firstLine_ = line;

    // A line of one of a set's files: its name, blanks, a colon.
    const std::size_t nameEnd = line.find_first_of(" \t:");
    // In "pacman  : pacman.6e" nameEnd is 6 and the colon is at 8 with only blanks between, so the
    // name is pacman. A line with other words before its colon doesn't match.
    const std::size_t colon = line.find(':');
    if (nameEnd > 0 && colon != std::string::npos && line.find_first_not_of(kBlanks, nameEnd) == colon)
        noteDetail(line.substr(0, nameEnd), line, false);
    // A path naming a set's archive (PATH/NAME.zip) or a file in its folder (PATH/NAME/FILE).
    for (std::size_t start = line.find_first_not_of(kBlanks); start != std::string::npos;) {
        const std::size_t end = std::min(line.find_first_of(kBlanks, start), line.size());
        std::string_view word = std::string_view(line).substr(start, end - start);
        // Moved on here, before the continue below can skip the rest of the body.
        start = line.find_first_not_of(kBlanks, end);
        while (!word.empty() && std::string_view("\"'`([").find(word.front()) != std::string_view::npos) word.remove_prefix(1);
        while (!word.empty() && std::string_view("\"'`)]:;,.").find(word.back()) != std::string_view::npos) word.remove_suffix(1);
        const std::size_t slash = word.rfind('/');
        if (slash == std::string_view::npos) continue;
        const std::string_view file = word.substr(slash + 1);
        if (endsWithNoCase(file, ".zip")) noteDetail(std::string(file.substr(0, file.size() - 4)), line, true);
        else if (endsWithNoCase(file, ".7z")) noteDetail(std::string(file.substr(0, file.size() - 3)), line, true);
        else if (slash > 0) {
            // For "roms/pacman/pacman.6e" folder is "roms/pacman" and the name pacman. With no
            // slash in folder, rfind gives npos, and npos + 1 wraps to 0, which takes all of it.
            const std::string_view folder = word.substr(0, slash);
            noteDetail(std::string(folder.substr(folder.rfind('/') + 1)), line, true);
        }
    }
    return false;
}

void VerifyAnswer::noteDetail(const std::string& set, const std::string& line, bool namesArchive) {
    const auto it = said_.find(set);
    if (it == said_.end()) return;
    Said& s = it->second;
    // The first line is kept, except that one naming the archive or folder replaces one that named
    // only a file.
    if (s.detail.empty() || (namesArchive && !s.detailNamesArchive)) {
        s.detail = line;
        s.detailNamesArchive = namesArchive;
    }
}

bool VerifyAnswer::good(const std::string& set) const {
    const auto it = said_.find(set);
    return it != said_.end() && it->second.good;
}

std::string VerifyAnswer::whyNot(const std::string& set) const {
    const auto it = said_.find(set);
    const Said none;
    const Said& s = it == said_.end() ? none : it->second;
    if (!s.verdict.empty()) return s.detail.empty() ? s.verdict : s.verdict + " (" + s.detail + ")";
    if (!s.detail.empty()) return s.detail;
    // Asked about one set, the emulator speaks of no other.
    if (said_.size() == 1 && !firstLine_.empty()) return firstLine_;
    if (!summary_.empty()) return "the emulator names only the sets it finds, and said \"" + summary_ + "\"";
    return "the emulator said nothing of it";
}

}  // namespace hall_tool
