/*
 * Turns doors files into lists of doors and back into text. The readDoorList for a folder opens
 * the file and passes it to the one that takes bytes; there LineReader cuts the bytes into lines
 * of bounded length, and parseLine makes of each a door, nothing, or a problem. Bad lines are
 * skipped and the first problem is kept, though the size limit or a read error replaces it.
 * targetText writes the quoting that quotedTarget undoes, so the two must change together.
 */
#include "hall/door_list.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

#include "hall/hall_geometry.h"
#include "hall/text_encoding.h"
#include "text/utf8.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The next word: the bytes up to the next blank, after the blanks before them.
std::string_view nextWord(std::string_view& rest) {
    rest = trimmed(rest);
    std::size_t end = 0;
    while (end < rest.size() && !isBlank(rest[end])) ++end;
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

// A cell number from 0 to `last`, written in decimal digits alone.
std::optional<int> cellNumber(std::string_view word, int last) {
    // Three characters at most, so the value cannot overflow however long the word is. Leading
    // zeros pass: 014 runs through 0 and 1 to 14.
    if (word.empty() || word.size() > 3) return std::nullopt;
    int value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > last) return std::nullopt;
    return value;
}

// With both members empty the line is one to skip; quotedTarget returns the same state to say that
// it succeeded.
struct ParsedLine {
    std::optional<Door> door;  // none for a line that is blank or a note
    std::string problem;       // why the line is no door
};

ParsedLine problem(std::string text) { return {std::nullopt, std::move(text)}; }

// The target in double quotes at the start of `rest` (past the opening quote), up to the
// closing one; `rest` is left after it.
ParsedLine quotedTarget(std::string_view& rest, std::string& target) {
    for (;;) {
        if (rest.empty()) return problem("the target's closing quote is missing");
        const char c = rest.front();
        rest.remove_prefix(1);
        if (c == '"') break;
        if (c == '\\') {
            if (rest.empty() || (rest.front() != '"' && rest.front() != '\\'))
                return problem("a backslash in quotes is written before a quote or a backslash only");
            target += rest.front();
            rest.remove_prefix(1);
            continue;
        }
        target += c;
    }
    // The label must be set off by a blank, so "hub"Hub is refused rather than split at the quote.
    if (!rest.empty() && !isBlank(rest.front())) return problem("text right after the target's closing quote");
    return {};
}

std::string quotedWord(std::string_view word) {
    std::string text = "\"";
    text += word;
    return text + "\"";
}

// Takes the line apart from the left, each step consuming its part of rest. In 0 6 "the hub" Hub,
// the words 0 and 6 become column and row, quotedTarget puts the hub in the target, and the
// remaining Hub becomes the label.
ParsedLine parseLine(std::string_view line) {
    if (!utf8::isValid(line)) return problem("not valid UTF-8");
    // Notes are checked too, as this comes before the test for #. The cast keeps the bytes of
    // non-ASCII characters, which are negative where char is signed, from passing for control
    // characters.
    for (char c : line)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
            return problem("a control character (a byte of value " + std::to_string(int(c)) + ")");
    std::string_view rest = trimmed(line);
    if (rest.empty() || rest.front() == '#') return {};

    Door door;
    const std::string_view column = nextWord(rest);
    const std::optional<int> c = cellNumber(column, grid::kMapColumns - 1);
    if (!c)
        return problem("the column is a number from 0 to " + std::to_string(grid::kMapColumns - 1) + ", not " +
                       quotedWord(column));
    const std::string_view row = nextWord(rest);
    if (row.empty()) return problem("the row and the target are missing after the column");
    const std::optional<int> r = cellNumber(row, grid::kRows - 1);
    if (!r) return problem("the row is a number from 0 to " + std::to_string(grid::kRows - 1) + ", not " + quotedWord(row));
    door.column = *c;
    door.row = *r;
    if (!grid::everFaced(door.column, door.row))
        return problem("a door on column " + std::to_string(door.column) + ", row " + std::to_string(door.row) +
                       ", which the figure can never face (a door stands in columns 0 to 13 of rows 1 to 9, or "
                       "columns 1 to 12 of rows 0 to 10)");
    if (door.column == grid::kStartColumn && door.row == grid::kStartRow)
        return problem("a door on the start cell (column 7, row 4)");

    // nextWord leaves the blank after the row in place; without this trim an opening quote would
    // not be the first character.
    rest = trimmed(rest);
    if (rest.empty()) return problem("the target is missing after the row");
    if (rest.front() == '"') {
        rest.remove_prefix(1);
        if (ParsedLine quoted = quotedTarget(rest, door.target); !quoted.problem.empty()) return quoted;
    } else {
        door.target = std::string(nextWord(rest));
    }
    if (door.target.empty()) return problem("the target is empty");
    if (door.target.front() == '/') return problem("the target is an absolute path; it is written relative to this hall's folder");
    door.label = std::string(trimmed(rest));
    return {door, {}};
}

// Reads the source a line at a time; a line longer than the limit is cut there and read past.
// Reading stops past the file's limit: the line then under way is dropped, and cut() is true.
class LineReader {
public:
    explicit LineReader(ByteSource& source) : source_(source) {}

    bool cut() const { return cut_; }

    // The next line without its line feed; false at the end of the source.
    bool next(std::string& line, bool& tooLong) {
        line.clear();
        tooLong = false;
        // Each round refills the buffer if it is used up, then copies up to the next line feed or
        // the buffer's end, so one line may take several rounds.
        for (;;) {
            if (start_ == end_) {
                if (ended_) return !line.empty() || tooLong;
                // One byte past the limit tells that the file goes on.
                const std::size_t room = door_list::kFileBytes + 1 - taken_;
                // Reached once the limit and one byte more have been read. A file of exactly
                // 1048576 bytes does not get here: its next read, with room for 1, gives 0 and
                // ends it normally.
                if (room == 0) {
                    cut_ = ended_ = true;
                    return false;
                }
                end_ = source_.read(buffer_.data(), std::min(buffer_.size(), room));
                taken_ += end_;
                start_ = 0;
                // A last line without a line feed still counts. A read error also gives 0 and ends
                // here; readDoorList then drops the doors.
                if (end_ == 0) {
                    ended_ = true;
                    return !line.empty() || tooLong;
                }
            }
            std::size_t stop = start_;
            while (stop < end_ && buffer_[stop] != '\n') ++stop;
            // The line may hold one byte more than kLineBytes, for the carriage return that
            // readDoorList strips: 4096 bytes of text and a carriage return pass. Once 4097 bytes
            // are held, room is 0 and the rest is passed over without being stored.
            const std::size_t room = door_list::kLineBytes + 1 - line.size();
            const std::size_t taken = std::min(stop - start_, room);
            line.append(buffer_.data() + start_, taken);
            if (taken < stop - start_) tooLong = true;
            start_ = stop;
            if (stop < end_) {
                ++start_;  // the line feed
                return true;
            }
        }
    }

private:
    ByteSource& source_;
    std::array<char, 4096> buffer_{};
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    std::size_t taken_ = 0;  // bytes read from the source
    bool ended_ = false;
    bool cut_ = false;
};

// The target as the file writes it: bare when it reads back so, else in quotes.
std::string targetText(const std::string& target) {
    // A target free of blanks, quotes and backslashes is read back by nextWord as it stands.
    // Otherwise the hub becomes "the hub", and a\b becomes "a\\b".
    bool bare = !target.empty();
    for (char c : target)
        if (isBlank(c) || c == '"' || c == '\\') bare = false;
    if (bare) return target;
    std::string text = "\"";
    for (char c : target) {
        if (c == '"' || c == '\\') text += '\\';
        text += c;
    }
    return text + "\"";
}

}  // namespace

DoorList readDoorList(ByteSource& source, const std::string& name) {
    DoorList list;
    std::array<std::array<int, grid::kRows>, grid::kMapColumns> lineOfDoor{};  // 0: no door yet
    LineReader reader(source);
    std::string line;
    bool tooLong = false;
    int number = 0;
    auto report = [&](const std::string& problem) {
        if (list.error.empty()) list.error = name + ":" + std::to_string(number) + ": " + problem;
    };
    while (reader.next(line, tooLong)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1 && std::string_view(line).starts_with(text::kUtf8Mark)) line.erase(0, text::kUtf8Mark.size());
        if (tooLong || line.size() > door_list::kLineBytes) {
            report("the line is longer than " + std::to_string(door_list::kLineBytes) + " bytes");
            continue;
        }
        ParsedLine parsed = parseLine(line);
        if (!parsed.problem.empty()) {
            report(parsed.problem);
            continue;
        }
        if (!parsed.door) continue;
        // A reference into the table: setting it below marks the cell as taken, and only an
        // accepted door does so.
        int& first = lineOfDoor[std::size_t(parsed.door->column)][std::size_t(parsed.door->row)];
        if (first != 0) {
            report("a second door on column " + std::to_string(parsed.door->column) + ", row " +
                   std::to_string(parsed.door->row) + " (the first is on line " + std::to_string(first) + ")");
            continue;
        }
        first = number;
        list.doors.push_back(std::move(*parsed.door));
        list.lines.push_back(number);
    }
    // This and the read error set the error outright, over a line's problem. The read error comes
    // last, because it leaves no doors for the other messages to speak of.
    if (reader.cut())
        list.error = name + ": the doors file is larger than " + std::to_string(door_list::kFileBytes >> 20) +
                     " MiB; only the doors in its first " + std::to_string(door_list::kFileBytes >> 20) + " MiB are used";
    if (source.failed()) {
        list.doors.clear();
        list.lines.clear();
        list.error = name + ": the doors file cannot be read: " + source.error();
    }
    return list;
}

DoorList readDoorList(const HallFolder& folder) {
    const std::string path = folder.doorListFile();
    struct stat st {};
    // Only a missing name means no doors. After another failure, such as a folder that may not be
    // searched, FileSource::open is left to give the reason.
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return {};
    std::string why;
    const std::unique_ptr<FileSource> file = FileSource::open(path, why);
    if (!file) {
        DoorList refused;
        refused.error = path + ": the doors file cannot be opened: " + why;
        return refused;
    }
    return readDoorList(*file, path);
}

std::string doorListText(const std::vector<Door>& doors) {
    std::string text = "# COLUMN ROW TARGET LABEL: one door a line, the target relative to this folder\n";
    for (const Door& door : doors) {
        text += std::to_string(door.column) + " " + std::to_string(door.row) + " " + targetText(door.target);
        if (!door.label.empty()) text += " " + door.label;
        text += "\n";
    }
    return text;
}
