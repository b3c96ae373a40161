// Starts the emulator as a child process (never through a shell) and waits for it, keeping
// the window able to answer the window manager while the front end is blocked, and keeping
// the end of what the game writes on its standard error.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "panel/game_report.h"
#include "panel/launcher.h"

namespace platform {

// What the window lends the launcher for the length of a wait.
struct LaunchHooks {
    int displayFd = -1;                     // polled while waiting; -1: none
    std::function<void()> serviceDisplay;   // called whenever displayFd is readable during the wait
    // Called with true before the start is tried, with false once the game has ended or could
    // not start (the busy cursor).
    std::function<void(bool)> busy;
    std::function<void()> afterWait;        // called once the child has ended (raise + focus the window)
    std::function<void(const std::string&)> reportFailure;  // no process could be started (message box)
    // Called with gameFailureMessage's text when the game failed, after afterWait.
    std::function<void(const std::string&)> reportGameFailure;
    // Where each launch is logged (writeLaunchLog); empty: nowhere.
    std::string logPath;
    // Readable when the program is asked to end (-1: never): the game is ended (see launch).
    int stopFd = -1;
    // Asked after each servicing of the display: true when the user closed the window or the
    // display went away, which ends the game as stopFd does.
    std::function<bool()> closeRequested;
    // How long an ended game may take to go before it is killed.
    std::chrono::milliseconds grace = std::chrono::seconds(3);
    // Called about as often as the walk tick runs while a game runs, with the milliseconds
    // since the call before (0 at the first); empty: never. It tells whether the player has
    // held the buttons that leave a game long enough (the hall's own rule decides, fed with
    // the buttons held then): the game is then ended as on a stop (LaunchResult::endedByHold).
    std::function<bool(std::int64_t passedMs)> timePassed;
};

class PosixLauncher : public Launcher {
public:
    // How the end of the child is noticed: a process file descriptor polled with no
    // timeout (falling back to Polling where the kernel has none), or a short poll timeout
    // and a non-blocking waitpid.
    enum class WaitMode { ProcessFd, Polling };

    explicit PosixLauncher(LaunchHooks hooks = {}, WaitMode mode = WaitMode::ProcessFd);

    // argv[0] is the request's file as given, followed by its args (split from the parameter
    // text on the logic's side); no PATH search is made, and the environment is inherited. A
    // non-empty directory becomes the child's working directory before the file is looked up.
    // Signal dispositions and the signal mask start at their defaults in the child, and no
    // descriptor but 0, 1 and 2 is passed on. The child's standard error is a pipe whose
    // bytes go on to the front end's own standard error as they come, as far as that takes them
    // without waiting (ErrorPassOn; the loss in LaunchResult::errorBytesDropped), and whose last lines
    // the result keeps (LaunchResult::errorOutput). The child runs in a process group of its own (so
    // a terminal's Ctrl-C reaches the front end only, and the game's own children can be
    // reached). When stopFd turns readable or the window is closed during the wait, the game is
    // ended: its group gets SIGTERM, and SIGKILL once the grace period has passed with any of it
    // still running; the front end waits for that (LaunchResult::endedByProgram). So it is when
    // the player holds the buttons that leave a game (timePassed), and the hall goes on. The child is
    // always reaped before this returns. Each launch, started or not, is logged at logPath.
    LaunchResult launch(const LaunchRequest& request) override;

private:
    void log(const LaunchRequest& request, const LaunchResult& result, const LaunchTimes& times) const;

    LaunchHooks hooks_;
    WaitMode mode_;
};

}  // namespace platform
