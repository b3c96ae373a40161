#include "hall/hall_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::string HallFolder::file(const std::string& name) const {
    if (path.empty() || path == ".") return name;
    return path.back() == '/' ? path + name : path + "/" + name;
}

std::vector<std::string> HallFolder::files() const {
    return {mapFile(), gameListFile(), doorListFile(), file(emulatorCommand())};
}

bool HallFolder::isSameFolderAs(const HallFolder& other) const {
    struct stat mine {}, theirs {};
    if (::stat(path.empty() ? "." : path.c_str(), &mine) != 0) return false;
    if (::stat(other.path.empty() ? "." : other.path.c_str(), &theirs) != 0) return false;
    return mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
}

std::string HallFolder::entryProblem() const {
    const char* folder = path.empty() ? "." : path.c_str();
    struct stat st {};
    if (::stat(folder, &st) != 0) return std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return std::strerror(ENOTDIR);
    if (::access(folder, X_OK) != 0) return std::strerror(errno);
    return {};
}
