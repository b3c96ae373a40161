// Starts a program directly (fork and exec, never through a shell) in a clean state: its own
// process group, no blocked signals, every signal at its default handling, and no descriptor
// but 0, 1 and 2 passed on; on request, a signal when its parent dies. Every step of the set-up is checked; the first that fails is the
// answer, and nothing is started then.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace platform {

// What differs between the programs started.
struct SpawnSetup {
    std::string directory;    // the child's working directory, entered before the file is looked up; empty: ours
    bool inputFromNull = false;  // standard input reads /dev/null; false: inherited
    int outputFd = -1;        // becomes the child's standard output; -1: inherited
    int errorFd = -1;         // becomes the child's standard error; -1: inherited
    // A file name without a '/' is looked for along PATH; otherwise (and always when false)
    // the file is taken as given, relative to the child's working directory.
    bool searchPath = false;
    // Sent to the child when this process dies, even by SIGKILL (0: nothing is sent). A
    // parent already gone by the time the child asks for it ends the child at once.
    int parentDeathSignal = 0;
};

// Starts argv[0] with argv (which must not be empty) and the inherited environment. Returns
// 0 with the child's process id in `pid`, or the error number of what failed: a set-up step,
// or the start itself (reported back before this returns, so a program that could not start
// is never taken for one that exited with 127; the child that tried is reaped).
int spawnProcess(const std::vector<std::string>& argv, const SpawnSetup& setup, pid_t& pid);

// A descriptor that turns readable when the child `pid` (not reaped yet) has ended; -1 where
// the kernel has none (the end is then looked for with a timeout).
int openProcessFd(pid_t pid);

}  // namespace platform
