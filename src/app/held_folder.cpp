/*
 * Keeps a descriptor open on a hall's folder and, when the remembered path no longer leads there,
 * asks the system for the present one; where that cannot be told, the path given comes back
 * unchanged.
 */
#include "app/held_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "hall/file_identity.h"

namespace {

const char* named(const HallFolder& folder) { return folder.path.empty() ? "." : folder.path.c_str(); }

}  // namespace

// A failed open leaves fd_ negative, and now() then returns what it is given. O_CLOEXEC keeps the
// descriptor out of programs the hall starts.
HeldFolder::HeldFolder(const HallFolder& folder)
    : fd_(::open(named(folder), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

HeldFolder::~HeldFolder() {
    if (fd_ >= 0) ::close(fd_);
}

HeldFolder::HeldFolder(HeldFolder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

HallFolder HeldFolder::now(const HallFolder& folder) const {
    if (fd_ < 0) return folder;
    struct stat held {}, there {};
    if (::fstat(fd_, &held) != 0) return folder;
    // A path that still exists may lead to another folder put under the old name, so the
    // identities are compared too.
    if (::stat(named(folder), &there) == 0 && identityOf(there) == identityOf(held)) return folder;
    // The system keeps the held folder's present name.
    char path[4096];
    // readlink writes no terminating zero, so the string is built from the count `n`.
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd_)).c_str(), path, sizeof path - 1);
    if (n <= 0 || path[0] != '/') return folder;
    const std::string found(path, std::size_t(n));
    if (found.ends_with(" (deleted)")) return folder;
    return HallFolder{found};
}
