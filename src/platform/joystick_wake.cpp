#include "platform/joystick_wake.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <set>

namespace platform {

namespace {

// Reads `fd` until it has nothing more; false when it failed (the device has gone).
bool drain(int fd) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) continue;
        if (n < 0 && errno == EINTR) continue;
        return n < 0 && errno == EAGAIN;
    }
}

}  // namespace

JoystickWake::JoystickWake(const SdlJoystick& joystick)
    : joystick_(joystick), devices_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    // Without /dev/input (no input device yet, as in a container) its making is watched for.
    constexpr std::uint32_t kChanges = IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_TO;
    if (devices_.get() >= 0 && ::inotify_add_watch(devices_.get(), "/dev/input", kChanges) < 0 &&
        ::inotify_add_watch(devices_.get(), "/dev", IN_CREATE | IN_MOVED_TO) < 0)
        devices_.reset();
}

bool JoystickWake::canWake() {
    if (settledAt_) {
        if (std::chrono::steady_clock::now() < *settledAt_) return false;
        settledAt_.reset();
    }
    const std::vector<std::string> files = joystick_.deviceFiles();
    // Without the watch a device plugged in would go unnoticed at rest.
    if (devices_.get() < 0) return false;
    const std::set<std::string> open(files.begin(), files.end());
    for (auto it = files_.begin(); it != files_.end();)
        it = open.count(it->first) ? std::next(it) : files_.erase(it);
    bool all = true;
    for (const std::string& file : files) {
        if (file.empty()) return false;
        auto it = files_.find(file);
        if (it == files_.end())
            it = files_.emplace(file, ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)).first;
        if (it->second.get() < 0) {
            files_.erase(it);  // tried again next time
            all = false;
        }
    }
    return all;
}

std::vector<int> JoystickWake::fds() {
    std::vector<int> fds;
    if (devices_.get() >= 0) fds.push_back(devices_.get());
    for (const auto& [file, fd] : files_) fds.push_back(fd.get());
    return fds;
}

bool JoystickWake::woke() {
    std::vector<pollfd> ready;
    for (const int fd : fds()) ready.push_back(pollfd{fd, POLLIN, 0});
    if (ready.empty() || ::poll(ready.data(), ready.size(), 0) <= 0) return false;
    bool news = false;
    for (const pollfd& p : ready) {
        if (!p.revents) continue;
        news = true;
        if (p.fd == devices_.get()) {
            drain(p.fd);
            settledAt_ = std::chrono::steady_clock::now() + kSettle;
            continue;
        }
        if (!drain(p.fd)) {
            // Gone: the file is closed; the ticks run until SDL has noticed.
            for (auto it = files_.begin(); it != files_.end(); ++it)
                if (it->second.get() == p.fd) {
                    files_.erase(it);
                    break;
                }
            settledAt_ = std::chrono::steady_clock::now() + kSettle;
        }
    }
    return news;
}

}  // namespace platform
