// Bytes handed out in chunks, from a file or from memory, so the readers never hold a whole file.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Copies up to `size` bytes into `buffer` and returns how many; 0 at the end and after a
    // read error (then failed() is true and error() says why).
    virtual std::size_t read(char* buffer, std::size_t size) = 0;

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

protected:
    std::string error_;
};

// A piece of memory that outlives the source: tests and the fuzz targets read from this.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    std::size_t read(char* buffer, std::size_t size) override;

private:
    std::string_view bytes_;
};

// A file opened for reading by name.
class FileSource : public ByteSource {
public:
    // nullptr when the file cannot be opened for reading; `why` then tells the reason. Only
    // a regular file (or a link to one) is opened: a directory, a FIFO, a socket or a device
    // counts as a file that cannot be opened, and opening one never waits.
    static std::unique_ptr<FileSource> open(const std::string& path, std::string& why);

    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::size_t read(char* buffer, std::size_t size) override;

private:
    explicit FileSource(int fd) : fd_(fd) {}
    int fd_;
};
