// The record a made hall keeps of itself (KELDORA.MADE, in the folder of the hall or of a
// building's hub): how it was made (emulator, ROM paths, options), what the ROM paths held then
// (each entry's name, size and modification time) and what was written (each file's size and
// hash). A later run reads it to tell, cheaply, whether sets came or went and whether the
// player has changed the hall's files by hand since.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hall_tool/hall_folder_writer.h"

namespace hall_tool {

inline constexpr const char* kHallRecordFile = "KELDORA.MADE";

// An entry of a ROM path as the record keeps it: the entries right in a ROM path and the
// files one folder down (a set's loose files, or the archives of a folder of sets).
struct RomEntry {
    std::string path;  // absolute
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds since the epoch
    bool operator==(const RomEntry&) const = default;
};

// A file the maker wrote, by its path in the hall folder.
struct WrittenFile {
    std::string path;
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    bool operator==(const WrittenFile&) const = default;
};

struct HallRecord {
    std::string emulator;
    std::vector<std::string> romPaths;         // as given, absolute
    std::vector<std::string> emulatorOptions;
    bool clones = false;
    std::string groupBy = "title";
    std::vector<RomEntry> romEntries;          // sorted by path
    std::vector<WrittenFile> written;          // in the order written
};

// The entries of `romPaths` now, sorted by path; a ROM path that cannot be read holds none.
std::vector<RomEntry> romEntriesIn(const std::vector<std::string>& romPaths);

// The hash the record keeps of a written file's bytes (64-bit FNV-1a).
std::uint64_t fileHash(std::string_view bytes);

// The record file for a hall of `files` made as `record` says (its written files filled in
// here from `files`).
MadeFile hallRecordFile(HallRecord record, const std::vector<MadeFile>& files);

std::string hallRecordText(const HallRecord& record);

// Reads the record in `folder`; returns why it could not (naming the file and the line), or "".
std::string readHallRecord(const std::string& folder, HallRecord& record);

// The ROM entries that came, went or changed between `before` and `now` (both sorted), each
// as "added PATH", "removed PATH" or "changed PATH".
std::vector<std::string> romChanges(const std::vector<RomEntry>& before, const std::vector<RomEntry>& now);

// The written files of the hall in `folder` that are no longer as written: "PATH: missing" or
// "PATH: changed since it was written".
std::vector<std::string> handEdits(const std::string& folder, const HallRecord& record);

}  // namespace hall_tool
