/*
 * Reads the numbers back out of keldora-hall new's report and words them for the window, and puts
 * together the log's text. `countsOfReport` knows the report's lines by their fixed wording, so a
 * change of that wording where the report is written must be made here too, or the number silently
 * drops out. `firstStartResult` passes those counts through `tellCounts`, for a hall that was made
 * as well as for one that was not. `firstStartLog` parses nothing and carries the report whole.
 */
#include "hall_tool/first_start_result.h"

#include <cstdlib>
#include <string_view>

namespace hall_tool {

namespace {

// The most left-out sets the window names; the log has them all.
constexpr std::size_t kLeftOutShown = 3;
// The report's line of the pictures' numbers, and its hint with the command that makes them.
constexpr std::string_view kPicturesLine = "Pictures: ";
constexpr std::string_view kPicturesHint = "Hint: keldora-hall pictures ";
constexpr std::string_view kPicturesHintEnd = " makes the missing pictures";

// The whole number at the start of `text` (after `from`), if there is one.
std::optional<std::size_t> numberAt(const std::string& text, std::size_t from) {
    // The digit test comes first because strtoull would also take leading blanks and a sign, and
    // would give 0 for text with no number.
    if (from >= text.size() || text[from] < '0' || text[from] > '9') return std::nullopt;
    // The number ends at the first character that is no digit: "12): " gives 12.
    return std::size_t(std::strtoull(text.c_str() + from, nullptr, 10));
}

// The number right after `label` in `line` when the line begins with it.
std::optional<std::size_t> after(const std::string& line, const std::string& label) {
    if (!line.starts_with(label)) return std::nullopt;
    return numberAt(line, label.size());
}

// Blank lines are kept, but a line feed at the very end adds no empty line: "a\n\nb\n" gives "a",
// "" and "b". Empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string plural(std::size_t n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string joinedFolders(const std::vector<std::string>& folders) {
    std::string s;
    for (const std::string& f : folders) s += (s.empty() ? "" : ", ") + f;
    return s;
}

// What the report's numbers say, as lines for the window.
void tellCounts(const ReportCounts& counts, const FirstHall& first, std::vector<std::string>& body) {
    if (counts.found) {
        std::string line = "Found " + plural(*counts.found, "set", "sets") + " in " +
                           (first.romPaths.size() == 1 ? "your ROM folder " : "your ROM folders ") +
                           joinedFolders(first.romPaths);
        if (counts.known) line += "; the emulator knows " + std::to_string(*counts.known) + " of them";
        body.push_back(line + ".");
    }
    if (counts.placed) body.push_back("Placed in your hall: " + plural(*counts.placed, "game", "games") + ".");
    // The total comes from the report's heading while the names are capped, so 5 sets with 3 named
    // end in "and 2 more".
    if (counts.leftOut > 0) {
        body.push_back("Left out: " + plural(counts.leftOut, "set", "sets") +
                       (counts.leftOut > counts.firstLeftOut.size() ? ", the first of them:" : ":"));
        for (const std::string& reason : counts.firstLeftOut) body.push_back("  " + reason);
        if (counts.leftOut > counts.firstLeftOut.size())
            body.push_back("  and " + std::to_string(counts.leftOut - counts.firstLeftOut.size()) + " more");
    }
    if (counts.pictures) body.push_back("Pictures of the games: " + *counts.pictures + ".");
    if (!counts.picturesCommand.empty()) {
        body.push_back("The emulator can make the missing ones, running each game for a while:");
        body.push_back("  " + counts.picturesCommand);
    }
}

}  // namespace

ReportCounts countsOfReport(const std::string& report) {
    ReportCounts counts;
    bool inLeftOut = false;
    for (const std::string& line : linesOf(report)) {
        // Indented lines count as left-out sets only after the "Left out (" heading; the first
        // line without the indent ends the block and is then read like any other.
        if (inLeftOut && line.starts_with("  ")) {
            // Lines past the cap are still skipped here, so that they are not tried against the
            // labels below.
            if (counts.firstLeftOut.size() < kLeftOutShown) {
                // "  name  why": the name has no spaces.
                const std::size_t nameEnd = line.find("  ", 2);
                // In "  pacman  no ROM" the two blanks after the name are found at 8, so the name
                // is the 6 characters from 2 and the reason starts at 10: "pacman: no ROM". A line
                // without a second pair of blanks is all name.
                const std::string name = line.substr(2, nameEnd == std::string::npos ? std::string::npos : nameEnd - 2);
                const std::size_t why = nameEnd == std::string::npos ? std::string::npos : line.find_first_not_of(' ', nameEnd);
                counts.firstLeftOut.push_back(why == std::string::npos ? name : name + ": " + line.substr(why));
            }
            continue;
        }
        inLeftOut = false;
        if (const auto n = after(line, "Set names found in the ROM paths: ")) {
            counts.found = n;
            const std::size_t known = line.find("among them: ");
            // 12 is the length of "among them: "; `known` stays empty when the line lacks that
            // part.
            if (known != std::string::npos) counts.known = numberAt(line, known + 12);
        } else if (const auto placed = after(line, "Games in the hall (")) {
            counts.placed = placed;
        } else if (line.starts_with("A building of ")) {
            // A building tells its games in another line than a single hall does, and both end up
            // in `placed`: "A building of 3 halls for 50 games" gives 50. 11 is the length of "
            // halls for ".
            const std::size_t games = line.find(" halls for ");
            if (games != std::string::npos) counts.placed = numberAt(line, games + 11);
        } else if (line.starts_with(kPicturesLine)) {
            // Without "; from" the find gives npos, and npos less the label's length is still far
            // beyond the line, so substr takes all the rest.
            counts.pictures = line.substr(kPicturesLine.size(), line.find("; from") - kPicturesLine.size());
        } else if (line.starts_with(kPicturesHint) && line.find(kPicturesHintEnd) != std::string::npos) {
            // Drops the 6 characters of "Hint: " and the explanation at the end, which leaves just
            // the command to type.
            counts.picturesCommand = line.substr(6, line.find(kPicturesHintEnd) - 6);
        } else if (const auto left = after(line, "Left out (")) {
            counts.leftOut = *left;
            inLeftOut = true;
        }
    }
    return counts;
}

FirstStartResult firstStartResult(const FirstHall& first, const std::string& logPath, const std::string& logError,
                                  int seconds) {
    FirstStartResult result;
    const ReportCounts counts = countsOfReport(first.report);
    if (first.made) {
        result.heading = "YOUR HALL IS MADE";
        tellCounts(counts, first, result.body);
    } else {
        result.heading = "NO HALL OF YOUR GAMES YET";
        // What is missing, the folders looked in and the command that makes the hall.
        for (const std::string& line : linesOf(first.missing)) result.body.push_back(line);
        // A report can be there even though no hall was made; its counts then follow the
        // explanation after an empty line.
        if (!first.report.empty()) {
            result.body.emplace_back();
            tellCounts(counts, first, result.body);
        }
    }
    result.footer.push_back(logError.empty() ? "The whole report is in " + logPath
                                             : "The report could not be saved: " + logError);
    const std::string go = " Press a button, Enter or click to go on; it goes on by itself in " +
                           std::to_string(seconds) + " seconds.";
    result.footer.push_back(first.made ? "Your hall opens next." + go
                                       : "The example hall opens in its place until you make yours." + go);
    return result;
}

std::string firstStartLog(const FirstHall& first, const std::string& folder, const std::string& when) {
    std::string log = "keldora's first start, " + when + "\n";
    log += "Hall folder: " + folder + "\n";
    log += "Emulator: " + (first.emulator.empty() ? std::string("none") : first.emulator) + "\n";
    log += "ROM folders: " + (first.romPaths.empty() ? std::string("none") : joinedFolders(first.romPaths)) + "\n";
    if (first.made)
        log += "Made your hall.\n";
    else
        log += "No hall of your games was made; the example hall was copied in its place.\n" + first.missing + "\n";
    if (!first.report.empty()) log += "\nkeldora-hall new's report:\n" + first.report;
    return log;
}

}  // namespace hall_tool
