/*
 * Builds paths from the hall's folder and asks the system about it anew at each call, keeping no
 * answer.
 */
#include "hall/hall_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "hall/file_identity.h"

std::string HallFolder::file(const std::string& name) const {
    if (path.empty() || path == ".") return name;
    // "halls/a" gives "halls/a/KELDORA.MAP", while "/" gets no second slash.
    return path.back() == '/' ? path + name : path + "/" + name;
}

std::vector<std::string> HallFolder::files() const {
    return {mapFile(), gameListFile(), doorListFile(), file(emulatorCommand())};
}

HallFolder HallFolder::behind(const Door& door) const {
    HallFolder there{file(door.target)};
    std::error_code failed;
    if (std::filesystem::path real = std::filesystem::canonical(there.path, failed); !failed) there.path = real.string();
    return there;
}

bool HallFolder::isSameFolderAs(const HallFolder& other) const { return sameFile(path, other.path); }

std::string HallFolder::entryProblem() const {
    // stat and access fail on an empty path, so the working directory needs its name here.
    const char* folder = path.empty() ? "." : path.c_str();
    struct stat st {};
    if (::stat(folder, &st) != 0) return std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return std::strerror(ENOTDIR);
    // X_OK means search permission only for a directory, so the folder test comes first.
    if (::access(folder, X_OK) != 0) return std::strerror(errno);
    return {};
}
