// One first start at a time: the one that makes the user's hall holds a lock on the folder it
// is made in, and another started meanwhile is told so instead of making it too.
#pragma once

#include <filesystem>
#include <string>

class FirstStartLock {
public:
    // Takes the lock for making `hall` without waiting for it: the lock of the folder it is
    // made in (which must be there).
    explicit FirstStartLock(const std::filesystem::path& hall);
    ~FirstStartLock();  // lets it go (the end of the process lets it go too, however it ends)
    FirstStartLock(const FirstStartLock&) = delete;
    FirstStartLock& operator=(const FirstStartLock&) = delete;

    // Why the lock is not held: another first start has it, or the folder cannot be locked;
    // "" when it is held.
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};
