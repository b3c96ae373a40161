#include "hall_tool/hall_folder_writer.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "hall/hall_folder.h"
#include "hall_tool/temporary_folder.h"

namespace hall_tool {

namespace fs = std::filesystem;

namespace {

const char* const kHallFiles[] = {HallFolder::kMapFile, HallFolder::kGameListFile, HallFolder::kDoorListName,
                                  HallFolder::kEmulatorFile};

bool isHallFile(const std::string& name) {
    return std::any_of(std::begin(kHallFiles), std::end(kHallFiles), [&](const char* f) { return name == f; });
}

// A run's temporary folders are named `prefix` (".DIR.keldora-hall-" beside a new hall folder,
// ".keldora-hall-" inside an existing one), the maker's process id, a dash and six characters
// of mkdtemp's, so that a later run can tell the folders a killed run left behind.
constexpr std::string_view kTemporaryMark = ".keldora-hall-";

std::string temporaryPrefix(const fs::path& target, bool inside) {
    std::string prefix;
    if (!inside) prefix.append(".").append(target.filename().string());
    return prefix.append(kTemporaryMark);
}

// Removes the temporary folders in `folder` named by `prefix` whose maker is no longer alive
// (no /proc entry of its id). Folders of a live run (or of a process that now has the same id),
// and any other entry, stay; so does everything when /proc cannot tell.
void removeLeftovers(const fs::path& folder, const std::string& prefix) {
    std::error_code ec;
    if (!fs::exists("/proc/self", ec)) return;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string rest = name.substr(prefix.size());
        const std::size_t dash = rest.find('-');
        if (dash == 0 || dash == std::string::npos || rest.size() != dash + 7 ||
            !std::all_of(rest.begin(), rest.begin() + long(dash), [](char c) { return c >= '0' && c <= '9'; }) || dash > 9)
            continue;
        const pid_t maker = pid_t(std::stol(rest.substr(0, dash)));
        std::error_code inner;
        if (maker <= 0 || !fs::is_directory(fs::symlink_status(e.path(), inner))) continue;
        if (fs::exists(fs::path("/proc") / std::to_string(maker), inner) || inner) continue;
        fs::remove_all(e.path(), inner);
    }
}


std::string writeFile(const fs::path& path, const std::string& bytes) {
    errno = 0;
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    out.close();
    // The failing open, write or close left its reason (a full disk) in errno.
    if (!out) return path.string() + ": cannot be written: " + (errno != 0 ? std::strerror(errno) : "the write failed");
    return {};
}

// Whether `folder` holds a hall keldora-hall made: its game list or its launcher says so
// (as every version has written them), and no file stands in a hall file's place. A folder
// with a stray hall file of the player's is not one.
bool madeByTheTool(const fs::path& folder) {
    bool marked = false;
    for (const char* f : {HallFolder::kGameListFile, HallFolder::kEmulatorFile}) {
        std::error_code ec;
        if (!fs::is_regular_file(folder / f, ec)) continue;  // a pipe would never give an end
        std::ifstream in(folder / f, std::ios::binary);
        std::string start(512, '\0');
        in.read(start.data(), std::streamsize(start.size()));
        start.resize(std::size_t(in.gcount()));
        if (start.find(kMadeMark) != std::string::npos) marked = true;
    }
    for (const char* f : kHallFiles) {
        std::error_code ec;
        if (fs::is_directory(fs::symlink_status(folder / f, ec))) return false;
    }
    return marked;
}

// One change to the existing hall folder, and what undoes it.
struct Step {
    enum Kind { MoveIn, Replace, Remove } kind;
    fs::path from;  // the new entry (MoveIn, Replace)
    fs::path into;  // its place in the hall folder
    fs::path kept;  // Replace, Remove: the old file, kept as a hard link until the end
};

// The names in `folder`, sorted.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Plans the steps that put the entries `names` of `from` into the existing folder `into`: new
// entries move in, the hall files there are replaced, and a hall file the new hall has no use
// for goes; the folder of a hall in it that keldora-hall made is treated the same way in turn,
// so that the player's own files in it stay where they are. Nothing is changed; old files are
// kept as hard links in `keep`. Returns what cannot be replaced, or "".
std::string plan(const fs::path& from, const fs::path& into, const std::vector<std::string>& names, bool force,
                 const fs::path& keep, std::vector<Step>& steps) {
    const auto keepOld = [&](const fs::path& old, Step::Kind kind, const fs::path& newEntry) -> std::string {
        const fs::path kept = keep / std::to_string(steps.size());
        if (::link(old.c_str(), kept.c_str()) != 0) return old.string() + ": cannot be replaced: " + std::strerror(errno);
        steps.push_back({kind, newEntry, old, kept});
        return {};
    };
    for (const std::string& name : names) {
        const fs::path old = into / name;
        struct stat st {};
        if (::lstat(old.c_str(), &st) != 0) {
            steps.push_back({Step::MoveIn, from / name, old, {}});
            continue;
        }
        if (isHallFile(name)) {
            if (S_ISDIR(st.st_mode)) return old.string() + ": a folder stands in the file's place";
            if (!force) return old.string() + ": exists (--force overwrites it)";
            if (std::string e = keepOld(old, Step::Replace, from / name); !e.empty()) return e;
            continue;
        }
        if (!force) return old.string() + ": exists (--force overwrites it)";
        if (!S_ISDIR(st.st_mode)) return old.string() + ": exists and is not a folder, so it is not replaced";
        if (!madeByTheTool(old))
            return old.string() + ": exists and is not a hall keldora-hall made, so it is not replaced";
        if (std::string e = plan(from / name, old, namesIn(from / name), force, keep, steps); !e.empty()) return e;
    }
    for (const char* f : kHallFiles) {
        struct stat st {};
        const fs::path old = into / f;
        if (std::find(names.begin(), names.end(), f) != names.end() || ::lstat(old.c_str(), &st) != 0) continue;
        if (std::string e = keepOld(old, Step::Remove, {}); !e.empty()) return e;
    }
    return {};
}

// Takes the steps; should one fail, those taken are undone, so the folder holds its former
// files or all the new ones.
std::string take(const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        if ((s.kind == Step::Remove ? ::unlink(s.into.c_str()) : ::rename(s.from.c_str(), s.into.c_str())) == 0) continue;
        const int failed = errno;
        while (i-- > 0) {
            const Step& u = steps[i];
            if (u.kind == Step::MoveIn)
                ::rename(u.into.c_str(), u.from.c_str());
            else
                ::rename(u.kept.c_str(), u.into.c_str());
        }
        return s.into.string() + ": cannot be " + (s.kind == Step::Remove ? "removed: " : "written: ") + std::strerror(failed);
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
    // Whichever way a killed run was making the hall, what it left goes now.
    removeLeftovers(target.parent_path(), temporaryPrefix(target, false));
    if (exists) removeLeftovers(target, temporaryPrefix(target, true));
    TemporaryFolder temporary(makeIn, temporaryPrefix(target, exists));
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
        const TemporaryFolder keep(target, temporaryPrefix(target, true));
        if (keep.path().empty()) return target.string() + ": cannot make a folder there: " + std::strerror(errno);
        std::vector<Step> steps;
        if (std::string e = plan(temporary.path(), target, names, force, keep.path(), steps); !e.empty()) return e;
        return take(steps);
    }
    ::chmod(temporary.path().c_str(), 0777 & ~mask);
    if (::rename(temporary.path().c_str(), target.c_str()) != 0)
        return target.string() + ": cannot be made: " + std::strerror(errno);
    temporary.release();
    return {};
}

}  // namespace hall_tool
