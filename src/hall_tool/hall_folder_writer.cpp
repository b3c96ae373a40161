#include "hall_tool/hall_folder_writer.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "hall/hall_folder.h"

namespace hall_tool {

namespace fs = std::filesystem;

namespace {

const char* const kHallFiles[] = {HallFolder::kMapFile, HallFolder::kGameListFile, HallFolder::kDoorListName,
                                  HallFolder::kEmulatorFile};

bool isHallFile(const std::string& name) {
    return std::any_of(std::begin(kHallFiles), std::end(kHallFiles), [&](const char* f) { return name == f; });
}

class TemporaryFolder {
public:
    // `pattern` ends in XXXXXX, which becomes a fresh name.
    explicit TemporaryFolder(std::string pattern) {
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const fs::path& path() const { return path_; }
    void release() { path_.clear(); }

private:
    fs::path path_;
};

std::string writeFile(const fs::path& path, const std::string& bytes) {
    errno = 0;
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    out.close();
    // The failing open, write or close left its reason (a full disk) in errno.
    if (!out) return path.string() + ": cannot be written: " + (errno != 0 ? std::strerror(errno) : "the write failed");
    return {};
}

// What the hall folder gets at its top: a file of its own or the folder of another hall, and
// what stood there before.
struct Entry {
    std::string name;
    bool before = false;       // something of that name was there
    bool beforeFolder = false;  // and it was a folder (moved aside, not linked)
    bool moved = false;
};

fs::path aside(const fs::path& from, const std::string& name) { return from / (name + ".before"); }

// Puts back what the entries moved already replaced, so the folder holds what it held.
void putBack(const fs::path& from, const fs::path& target, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        if (!e.moved) continue;
        const fs::path into = target / e.name;
        if (e.before && !e.beforeFolder) {
            ::rename(aside(from, e.name).c_str(), into.c_str());
        } else {
            ::rename(into.c_str(), (from / (e.name + ".new")).c_str());
            if (e.beforeFolder) ::rename(aside(from, e.name).c_str(), into.c_str());
        }
    }
}

// Moves the entries of `from` into the existing folder `target` and takes away the hall files
// in `gone`. Should a step fail, the entries moved already go back to what they were (a file
// kept as a hard link in `from` beforehand, a folder moved aside into it), so the folder holds
// its former files or all the new ones.
std::string moveInto(const fs::path& from, const fs::path& target, const std::vector<std::string>& names,
                     const std::vector<std::string>& gone, bool force) {
    std::vector<Entry> entries;
    for (const std::string& name : names) entries.push_back({name});
    for (const std::string& name : gone) entries.push_back({name});
    for (Entry& e : entries) {
        struct stat st {};
        const fs::path old = target / e.name;
        if (::lstat(old.c_str(), &st) != 0) continue;
        e.before = true;
        e.beforeFolder = S_ISDIR(st.st_mode);
        if (isHallFile(e.name) && e.beforeFolder) return old.string() + ": a folder stands in the file's place";
        if (!isHallFile(e.name)) {
            if (!force) return old.string() + ": exists (--force overwrites it)";
            if (!e.beforeFolder) return old.string() + ": exists and is not a folder, so it is not replaced";
            if (existingHallFile(old.string()).empty())
                return old.string() + ": exists and is no hall, so it is not replaced";
            continue;
        }
        if (::link(old.c_str(), aside(from, e.name).c_str()) != 0)
            return old.string() + ": cannot be replaced: " + std::strerror(errno);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        const fs::path into = target / e.name;
        const bool isGone = i >= names.size();
        if (isGone && !e.before) continue;
        int failed = 0;
        if (e.beforeFolder && ::rename(into.c_str(), aside(from, e.name).c_str()) != 0) failed = errno;
        if (!failed && (isGone ? ::unlink(into.c_str()) : ::rename((from / e.name).c_str(), into.c_str())) != 0) {
            failed = errno;
            if (e.beforeFolder) ::rename(aside(from, e.name).c_str(), into.c_str());
        }
        if (failed) {
            putBack(from, target, entries);
            return into.string() + ": cannot be " + (isGone ? "removed: " : "written: ") + std::strerror(failed);
        }
        e.moved = true;
    }
    return {};
}

}  // namespace

std::string existingHallFile(const std::string& folder) {
    for (const char* f : kHallFiles) {
        std::error_code ec;
        if (fs::exists(fs::symlink_status(fs::path(folder) / f, ec))) return (fs::path(folder) / f).string();
    }
    return {};
}

std::string writeHallFolder(const std::string& folderName, bool force, const std::vector<MadeFile>& files,
                            const std::function<bool()>& stopped) {
    const fs::path folder = fs::absolute(folderName).lexically_normal();
    const fs::path target = folder.has_filename() ? folder : folder.parent_path();
    std::error_code ec;
    if (!fs::is_directory(target.parent_path(), ec)) return target.parent_path().string() + ": no such folder";
    const bool exists = fs::exists(target, ec);
    if (exists && !fs::is_directory(target, ec)) return target.string() + ": exists and is not a folder";
    if (exists && !force)
        if (const std::string f = existingHallFile(target.string()); !f.empty()) return f + ": exists (--force overwrites it)";

    const fs::path makeIn = exists ? target : target.parent_path();
    TemporaryFolder temporary(
        (makeIn / ((exists ? std::string() : "." + target.filename().string()) + ".keldora-hall-XXXXXX")).string());
    if (temporary.path().empty()) return makeIn.string() + ": cannot make a folder there: " + std::strerror(errno);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    std::vector<std::string> names;  // the top entries, in the order first written
    for (const MadeFile& f : files) {
        const fs::path path = temporary.path() / f.path;
        fs::create_directories(path.parent_path(), ec);
        if (std::string e = writeFile(path, f.bytes); !e.empty()) return e;
        if (f.executable) ::chmod(path.c_str(), 0777 & ~mask);
        const std::string top = fs::path(f.path).begin()->string();
        if (std::find(names.begin(), names.end(), top) == names.end()) names.push_back(top);
    }
    if (stopped()) return "stopped before the files were moved in";

    if (exists) {
        std::vector<std::string> gone;
        for (const char* f : kHallFiles)
            if (std::find(names.begin(), names.end(), f) == names.end()) gone.push_back(f);
        return moveInto(temporary.path(), target, names, gone, force);
    }
    ::chmod(temporary.path().c_str(), 0777 & ~mask);
    if (::rename(temporary.path().c_str(), target.c_str()) != 0)
        return target.string() + ": cannot be made: " + std::strerror(errno);
    temporary.release();
    return {};
}

}  // namespace hall_tool
