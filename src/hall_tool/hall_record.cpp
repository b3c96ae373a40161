/*
 * Keeps a hall's record as lines of text, each a key word and its values, and compares it with the
 * disk. romEntriesIn lists the ROM paths, hallRecordFile adds sizes and hashes of the made files,
 * and readHallRecord parses the text back. romChanges then sets the old and new entries side by
 * side, and handEdits hashes the hall's files again. Both entry lists must be sorted by path,
 * which romEntriesIn and readHallRecord see to.
 */
#include "hall_tool/hall_record.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace hall_tool {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeading =
    "KELDORA hall record, written by keldora-hall: how the hall was made, what its ROM paths held, what was written.";

// A path or option on one line: backslashes and line ends written as \\ and \n.
std::string escaped(const std::string& s) {
    // Backslashes are doubled so that unescape can tell a real one from the mark of a line end. A
    // name holding a line end would otherwise split its record line in two.
    std::string out;
    for (char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

bool unescape(std::string_view s, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        // A backslash as the last character has nothing to stand for, and after one only a
        // backslash or an n is taken; anything else fails the whole string.
        if (++i == s.size()) return false;
        if (s[i] == '\\') out += '\\';
        else if (s[i] == 'n') out += '\n';
        else return false;
    }
    return true;
}

// The entries of the folder open as `dir` (named `path`), each one stat from the folder itself
// rather than from the root (10,000 archives in well under 50 ms); with `down`, those of its
// folders too. Closes `dir`.
void addEntries(DIR* dir, const std::string& path, bool down, std::vector<RomEntry>& entries) {
    if (!dir) return;
    // The descriptor belongs to `dir` and goes with closedir, so it must not be closed by itself.
    const int fd = ::dirfd(dir);
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        // Links are followed, so an entry has the size and time of what it points to; one that
        // cannot be read, such as a dangling link, is left out.
        if (::fstatat(fd, e->d_name, &st, 0) != 0) continue;
        const bool folder = S_ISDIR(st.st_mode);
        // A folder's path ends in a slash, so that a later run tells a set's folder from its archive.
        std::string entry = path + "/" + std::string(name) + (folder ? "/" : "");
        // Seconds and nanoseconds are joined into one number, so a file replaced within the same
        // second can still show as changed.
        entries.push_back({entry, std::uint64_t(st.st_size), std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec});
        if (!folder || !down) continue;
        const int inner = ::openat(fd, e->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (inner < 0) continue;
        // On success the stream owns `inner` and the call below closes both; only when fdopendir
        // fails must the descriptor be closed here.
        DIR* innerDir = ::fdopendir(inner);
        if (!innerDir) {
            ::close(inner);
            continue;
        }
        // The slash is taken off because the inner call puts its own between folder and name.
        // Passing false for `down` ends the descent one folder deep.
        entry.pop_back();
        addEntries(innerDir, entry, false, entries);
    }
    ::closedir(dir);
}

// Reads a number in decimal or, with `hex`, in hexadecimal, the whole of `s`.
bool number(std::string_view s, std::uint64_t& n, bool hex = false) {
    // Twenty digits are the most a 64-bit number has in decimal, and an empty word is no number.
    if (s.empty() || s.size() > 20) return false;
    n = 0;
    for (char c : s) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else return false;
        const std::uint64_t before = n;
        n = n * (hex ? 16 : 10) + std::uint64_t(digit);
        // Dividing back must give the number from before the digit; if the multiplication ran past
        // 64 bits it gives a smaller one, and the number is refused.
        if (n / (hex ? 16 : 10) != before) return false;
    }
    return true;
}

// Splits off the first word of `rest` (up to a blank).
std::string_view word(std::string_view& rest) {
    const std::size_t blank = rest.find(' ');
    const std::string_view w = rest.substr(0, blank);
    // Only the one blank is dropped, so a path at the end of a line, which is never split, keeps
    // all its own blanks.
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    return w;
}

}  // namespace

std::vector<RomEntry> romEntriesIn(const std::vector<std::string>& romPaths) {
    std::vector<RomEntry> entries;
    for (const std::string& dir : romPaths) addEntries(::opendir(dir.c_str()), dir, true, entries);
    // Sorting brings equal entries together for unique, so a ROM path given twice counts once, and
    // it gives the order that romChanges walks in.
    std::sort(entries.begin(), entries.end(), [](const RomEntry& a, const RomEntry& b) { return a.path < b.path; });
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    return entries;
}

std::uint64_t fileHash(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : bytes) {
        // The cast keeps bytes above 127 from being widened as negative numbers, which would
        // change the hash where char is signed.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

MadeFile hallRecordFile(HallRecord record, const std::vector<MadeFile>& files) {
    // `record` is the caller's copy, so clearing the old list changes nothing outside. The record
    // file does not list itself, as its hash would have to be part of its own text.
    record.written.clear();
    for (const MadeFile& f : files) record.written.push_back({f.path, f.bytes.size(), fileHash(f.bytes)});
    return {kHallRecordFile, hallRecordText(record)};
}

std::string hallRecordText(const HallRecord& r) {
    std::string s = std::string(kHeading) + "\n";
    s += "emulator " + escaped(r.emulator) + "\n";
    for (const std::string& p : r.romPaths) s += "rompath " + escaped(p) + "\n";
    for (const std::string& o : r.emulatorOptions) s += "option " + escaped(o) + "\n";
    s += std::string("clones ") + (r.clones ? "yes" : "no") + "\n";
    s += "by " + r.groupBy + "\n";
    // Sixteen hexadecimal digits and the closing zero. The hash is written in lower case, the only
    // case number() reads.
    char hash[17];
    for (const RomEntry& e : r.romEntries)
        s += "rom " + std::to_string(e.size) + " " + std::to_string(e.modified) + " " + escaped(e.path) + "\n";
    for (const WrittenFile& f : r.written) {
        std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(f.hash));
        s += "file " + std::to_string(f.size) + " " + hash + " " + escaped(f.path) + "\n";
    }
    return s + "end\n";
}

std::string readHallRecord(const std::string& folder, HallRecord& record) {
    const fs::path file = fs::path(folder) / kHallRecordFile;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return file.string() + ": no such file (only a hall keldora-hall new made has one)";
    std::ifstream in(file, std::ios::binary);
    // Starts from the defaults, so nothing from an earlier read stays. After an error the record
    // may be partly filled and must not be used.
    record = {};
    std::string line;
    std::size_t number_ = 0;
    bool ended = false;
    const auto bad = [&](const std::string& why) { return file.string() + ":" + std::to_string(number_) + ": " + why; };
    while (std::getline(in, line)) {
        ++number_;
        if (number_ == 1) {
            if (line != kHeading) return bad("not a hall record of keldora-hall's");
            continue;
        }
        if (ended) return bad("a line after the end");
        std::string_view rest = line;
        const std::string_view key = word(rest);
        std::string text;
        std::uint64_t size = 0, value = 0;
        if (key == "end") {
            ended = true;
        } else if (key == "emulator" || key == "rompath" || key == "option") {
            if (!unescape(rest, text)) return bad("a stray backslash");
            if (key == "emulator") record.emulator = text;
            else (key == "rompath" ? record.romPaths : record.emulatorOptions).push_back(text);
        } else if (key == "clones" && (rest == "yes" || rest == "no")) {
            record.clones = rest == "yes";
        } else if (key == "by" && (rest == "title" || rest == "year" || rest == "maker")) {
            record.groupBy = std::string(rest);
        } else if (key == "rom" || key == "file") {
            // The order matters: each word() call takes its word off `rest`, and || runs from left
            // to right, so size, then time or hash, then the whole remaining path. For "rom 4096
            // 17 /roms/a b.zip" these are 4096, 17 and "/roms/a b.zip".
            if (!number(word(rest), size) || !number(word(rest), value, key == "file") || !unescape(rest, text) || text.empty())
                return bad("a " + std::string(key) + " line needs a size, a " +
                           (key == "rom" ? "modification time" : "hash") + " and a path");
            if (key == "rom") record.romEntries.push_back({text, size, std::int64_t(value)});
            else record.written.push_back({text, size, value});
        } else {
            return bad("not a line of a hall record: " + line.substr(0, 60));
        }
    }
    // The end line is written last, so a record without it, even an empty file, was not written
    // whole.
    if (!ended) return file.string() + ": cut short (no end line)";
    if (record.emulator.empty()) return file.string() + ": names no emulator";
    std::sort(record.romEntries.begin(), record.romEntries.end(),
              [](const RomEntry& a, const RomEntry& b) { return a.path < b.path; });
    return {};
}

std::vector<std::string> romChanges(const std::vector<RomEntry>& before, const std::vector<RomEntry>& now) {
    std::vector<std::string> changes;
    std::size_t i = 0, k = 0;
    // Walks both lists at once, always taking the smaller path. With a and b before, and b and c
    // now, a is removed, b is compared with itself, and c is added. An unsorted list would show
    // entries as both removed and added.
    while (i < before.size() || k < now.size()) {
        if (k == now.size() || (i < before.size() && before[i].path < now[k].path)) {
            changes.push_back("removed " + before[i++].path);
        } else if (i == before.size() || now[k].path < before[i].path) {
            changes.push_back("added " + now[k++].path);
        } else {
            if (!(before[i] == now[k])) changes.push_back("changed " + now[k].path);
            ++i, ++k;
        }
    }
    return changes;
}

std::vector<std::string> handEdits(const std::string& folder, const HallRecord& record) {
    std::vector<std::string> edits;
    // Only files the record names are looked at, so pictures or other files put into the hall
    // later do not count as edits.
    for (const WrittenFile& f : record.written) {
        const fs::path path = fs::path(folder) / f.path;
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            edits.push_back(f.path + ": missing");
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string b = std::move(bytes).str();
        // The size is compared first, so a file of another length is known as changed without
        // being hashed.
        if (b.size() != f.size || fileHash(b) != f.hash) edits.push_back(f.path + ": changed since it was written");
    }
    return edits;
}

}  // namespace hall_tool
