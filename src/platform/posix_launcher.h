// Starts the emulator as a child process (never through a shell) and waits for it, keeping
// the window able to answer the window manager while the front end is blocked.
#pragma once

#include <functional>
#include <string>

#include "panel/launcher.h"

namespace platform {

// What the window lends the launcher for the length of a wait.
struct LaunchHooks {
    int displayFd = -1;                     // polled while waiting; -1: none
    std::function<void()> serviceDisplay;   // called whenever displayFd is readable during the wait
    std::function<void()> afterWait;        // called once the child has ended (raise + focus the window)
    std::function<void(const std::string&)> reportFailure;  // no process could be started (message box)
};

class PosixLauncher : public Launcher {
public:
    // How the end of the child is noticed: a process file descriptor polled with no
    // timeout (falling back to Polling where the kernel has none), or a short poll timeout
    // and a non-blocking waitpid.
    enum class WaitMode { ProcessFd, Polling };

    explicit PosixLauncher(LaunchHooks hooks = {}, WaitMode mode = WaitMode::ProcessFd);

    // argv[0] is the request's file as given, followed by its args; no PATH search is made,
    // and the environment is inherited. A non-empty directory becomes the child's working
    // directory before the file is looked up. Signal dispositions and the signal mask start at
    // their defaults in the child, and no descriptor but 0, 1 and 2 is passed on. The child is
    // always reaped before this returns.
    LaunchResult launch(const LaunchRequest& request) override;

private:
    LaunchHooks hooks_;
    WaitMode mode_;
};

}  // namespace platform
