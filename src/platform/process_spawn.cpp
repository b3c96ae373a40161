#include "platform/process_spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace platform {
namespace {

// The file actions and attributes of one start, destroyed whatever happens.
class SpawnState {
public:
    SpawnState() {
        actionsError_ = ::posix_spawn_file_actions_init(&actions_);
        attributesError_ = ::posix_spawnattr_init(&attributes_);
    }
    ~SpawnState() {
        if (attributesError_ == 0) ::posix_spawnattr_destroy(&attributes_);
        if (actionsError_ == 0) ::posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnState(const SpawnState&) = delete;
    SpawnState& operator=(const SpawnState&) = delete;

    int initError() const { return actionsError_ ? actionsError_ : attributesError_; }
    posix_spawn_file_actions_t* actions() { return &actions_; }
    posix_spawnattr_t* attributes() { return &attributes_; }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
    int actionsError_ = 0;
    int attributesError_ = 0;
};

int addFileActions(posix_spawn_file_actions_t* actions, const SpawnSetup& setup) {
    int err = 0;
    if (!setup.directory.empty()) {
#if defined(__GLIBC__) && __GLIBC_PREREQ(2, 29)
        err = ::posix_spawn_file_actions_addchdir_np(actions, setup.directory.c_str());
#else
        err = ENOTSUP;
#endif
    }
    if (err == 0 && setup.inputFromNull)
        err = ::posix_spawn_file_actions_addopen(actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (err == 0 && setup.outputFd >= 0)
        err = ::posix_spawn_file_actions_adddup2(actions, setup.outputFd, STDOUT_FILENO);
    if (err == 0 && setup.errorFd >= 0)
        err = ::posix_spawn_file_actions_adddup2(actions, setup.errorFd, STDERR_FILENO);
#if defined(__GLIBC__) && __GLIBC_PREREQ(2, 34)
    // The window's connection, the trace file and the like are no business of the child.
    if (err == 0) err = ::posix_spawn_file_actions_addclosefrom_np(actions, 3);
#endif
    return err;
}

int setAttributes(posix_spawnattr_t* attributes) {
    // Our own signal set-up (a blocked or ignored signal) would otherwise be inherited
    // across exec.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    int err = ::posix_spawnattr_setsigmask(attributes, &none);
    if (err == 0) err = ::posix_spawnattr_setsigdefault(attributes, &all);
    // A process group of its own: a terminal's Ctrl-C reaches us alone, and the child and
    // everything it starts can be ended together.
    if (err == 0) err = ::posix_spawnattr_setpgroup(attributes, 0);
    if (err == 0)
        err = ::posix_spawnattr_setflags(attributes,
                                         POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    return err;
}

}  // namespace

int spawnProcess(const std::vector<std::string>& argv, const SpawnSetup& setup, pid_t& pid) {
    if (argv.empty()) return EINVAL;
    SpawnState state;
    if (const int err = state.initError()) return err;
    if (const int err = addFileActions(state.actions(), setup)) return err;
    if (const int err = setAttributes(state.attributes())) return err;

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const bool lookUp = setup.searchPath && argv[0].find('/') == std::string::npos;
    return lookUp ? ::posix_spawnp(&pid, args[0], state.actions(), state.attributes(), args.data(), environ)
                  : ::posix_spawn(&pid, args[0], state.actions(), state.attributes(), args.data(), environ);
}

}  // namespace platform
