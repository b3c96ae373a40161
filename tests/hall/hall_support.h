// Helpers of the hall data tests: byte sources with odd habits, a scratch folder, a line
// built cell by cell.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "hall/byte_source.h"
#include "support/chunked_source.h"
#include "support/files.h"
#include "hall/hall_layout.h"

namespace hall_test {

using ::ChunkedSource;


// `size` bytes made on demand by `byteAt`, counting how many were handed out.
class GeneratedSource : public ByteSource {
public:
    GeneratedSource(std::uint64_t size, std::function<char(std::uint64_t)> byteAt)
        : size_(size), byteAt_(std::move(byteAt)) {}
    std::size_t read(char* buffer, std::size_t size) override {
        const std::size_t n = std::size_t(std::min<std::uint64_t>(size, size_ - handedOut));
        for (std::size_t i = 0; i < n; ++i) buffer[i] = byteAt_(handedOut + i);
        handedOut += n;
        return n;
    }
    std::uint64_t handedOut = 0;

private:
    std::uint64_t size_;
    std::function<char(std::uint64_t)> byteAt_;
};

// Gives its bytes, then fails the way a disk does.
class FailingSource : public ByteSource {
public:
    explicit FailingSource(std::string_view before) : before_(before) {}
    std::size_t read(char* buffer, std::size_t size) override {
        if (before_.empty()) {
            error_ = "Input/output error";
            return 0;
        }
        const std::size_t n = std::min(size, before_.size());
        std::copy_n(before_.data(), n, buffer);
        before_.remove_prefix(n);
        return n;
    }

private:
    std::string_view before_;
};

using kit::ScratchDir;

// A Unix socket listening at `path` while this lives (the name stays after).
class ListeningSocket {
public:
    explicit ListeningSocket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
        EXPECT_EQ(::listen(fd_, 1), 0);
    }
    ~ListeningSocket() { ::close(fd_); }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;

private:
    int fd_;
};

// A map line of `length` characters of `filler` with the given characters at given cells.
struct Put {
    int column;
    int row;
    char32_t character;
};
inline std::u32string mapLine(std::size_t length, char32_t filler, std::initializer_list<Put> puts = {}) {
    std::u32string line(length, filler);
    for (const Put& p : puts) line.at(std::size_t(p.row * grid::kMapColumns + p.column)) = p.character;
    return line;
}

inline bool runningAsRoot() { return geteuid() == 0; }

}  // namespace hall_test
