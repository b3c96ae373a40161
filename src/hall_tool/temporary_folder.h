// A folder of keldora-hall's own for the time of a run: made fresh, and removed with all it
// holds when it goes, unless released.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace hall_tool {

class TemporaryFolder {
public:
    // A fresh folder in `in` named by `prefix` and this process's id; path() is empty when
    // none can be made (errno says why).
    TemporaryFolder(const std::filesystem::path& in, const std::string& prefix) {
        std::string pattern = (in / (prefix + std::to_string(::getpid()) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    void release() { path_.clear(); }

private:
    std::filesystem::path path_;
};

}  // namespace hall_tool
