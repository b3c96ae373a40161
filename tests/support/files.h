// Files for the tests, benchmarks and tools: a whole file read or written at once, and fresh
// folders that go away when they are done with.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kit {

// A whole file's bytes ("" when it cannot be read).
std::string slurp(const std::string& path);

// A text file's lines, without their line ends.
std::vector<std::string> readLines(const std::string& path);

// Writes `bytes` as the whole of the file at `path` and gives it permissions `mode`.
void writeFile(const std::string& path, const std::string& bytes, mode_t mode = 0644);

// A fresh folder in the temporary directory, removed with everything in it when this ends
// (even files and folders whose permissions a test took away), unless kept.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix = "keldora");
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // The folder, without a slash at the end.
    std::string path() const { return path_.string(); }
    // A name in the folder ("" gives the folder with a slash at the end).
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Writes a file in the folder; returns its path.
    std::string write(const std::string& name, const std::string& bytes, mode_t mode = 0644) const;
    // Leaves the folder in place (to look at after a failure).
    void keep() { kept_ = true; }

private:
    std::filesystem::path path_;
    bool kept_ = false;
};

}  // namespace kit
