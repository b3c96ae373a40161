/*
 * Looks paths up with stat and compares what they lead to.
 */
#include "hall/file_identity.h"

std::optional<FileIdentity> identityOf(const std::string& path, bool folderOnly) {
    struct stat status {};
    if (::stat(path.empty() ? "." : path.c_str(), &status) != 0) return std::nullopt;
    if (folderOnly && !S_ISDIR(status.st_mode)) return std::nullopt;
    return identityOf(status);
}

bool sameFile(const std::string& a, const std::string& b) {
    const std::optional<FileIdentity> first = identityOf(a);
    // Without the test of first, two missing paths would compare equal.
    return first && first == identityOf(b);
}
