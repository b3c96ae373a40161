// Which file or folder a path names, told by its device and inode: two paths, links or
// descriptors name one file exactly when their identities are equal, whatever their names.
#pragma once

#include <sys/stat.h>

#include <compare>
#include <optional>
#include <string>

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;

    auto operator<=>(const FileIdentity&) const = default;
};

// The identity in a status the system gave.
inline FileIdentity identityOf(const struct stat& status) { return {status.st_dev, status.st_ino}; }

// The identity of what `path` names ("" is the working directory), links followed; none when
// it is not there or cannot be looked at. With `folderOnly`, none for anything but a folder.
std::optional<FileIdentity> identityOf(const std::string& path, bool folderOnly = false);

// Whether both paths are there and name one file or folder.
bool sameFile(const std::string& a, const std::string& b);
