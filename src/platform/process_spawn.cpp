#include "platform/process_spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace platform {
namespace {

// Everything the child needs, made before the fork: between fork and exec the child calls
// nothing but what is safe in a signal handler (another thread may hold the heap's lock).
struct ChildPlan {
    std::vector<char*> args;
    std::vector<std::string> candidates;  // where the file is looked for, in order
    const SpawnSetup* setup = nullptr;
    pid_t parent = 0;
    int report = -1;  // the end a failed set-up step writes its error number to
};

// The files argv[0] may be: along PATH for a bare name when asked (an empty entry standing
// for the working directory), else the file as given.
std::vector<std::string> candidatesFor(const std::string& file, bool searchPath) {
    if (!searchPath || file.find('/') != std::string::npos) return {file};
    const char* path = std::getenv("PATH");
    const std::string entries = path ? path : "/bin:/usr/bin";
    std::vector<std::string> candidates;
    std::size_t from = 0;
    for (;;) {
        const std::size_t colon = entries.find(':', from);
        const std::string folder = entries.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
        candidates.push_back(folder.empty() ? file : folder + "/" + file);
        if (colon == std::string::npos) break;
        from = colon + 1;
    }
    return candidates;
}

[[noreturn]] void fail(const ChildPlan& plan, int error) {
    [[maybe_unused]] const ssize_t n = ::write(plan.report, &error, sizeof error);
    ::_exit(127);
}

void closeFrom(unsigned first, unsigned last) {
    if (first > last) return;
#ifdef SYS_close_range
    if (::syscall(SYS_close_range, first, last, 0) == 0) return;
#endif
    rlimit limit{};
    const rlim_t top = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                           ? std::min<rlim_t>(limit.rlim_cur, 1u << 20)
                           : 1u << 16;
    for (rlim_t fd = first; fd <= last && fd < top; ++fd) ::close(int(fd));
}

// In the child: the set-up, step by step, then the program. Returns never.
[[noreturn]] void becomeTheProgram(const ChildPlan& plan) {
    const SpawnSetup& setup = *plan.setup;
    // Every signal at its default: our handlers must not run here, and an ignored signal
    // would stay ignored across exec. (All are blocked since before the fork.)
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    for (int s = 1; s < NSIG; ++s)
        if (s != SIGKILL && s != SIGSTOP) ::sigaction(s, &byDefault, nullptr);  // the C library's own refuse: fine
    // A process group of its own: a terminal's Ctrl-C reaches us alone, and the child and
    // everything it starts can be ended together.
    if (::setpgid(0, 0) != 0) fail(plan, errno);
    if (setup.parentDeathSignal != 0) {
        if (::prctl(PR_SET_PDEATHSIG, setup.parentDeathSignal) != 0) fail(plan, errno);
        // The parent may have died before the request was made: then nobody would send it.
        if (::getppid() != plan.parent) ::_exit(127);
    }
    if (!setup.directory.empty() && ::chdir(setup.directory.c_str()) != 0) fail(plan, errno);
    if (setup.inputFromNull) {
        const int null = ::open("/dev/null", O_RDONLY);
        if (null < 0) fail(plan, errno);
        if (null != STDIN_FILENO && (::dup2(null, STDIN_FILENO) < 0 || ::close(null) != 0)) fail(plan, errno);
    }
    if (setup.outputFd >= 0 && ::dup2(setup.outputFd, STDOUT_FILENO) < 0) fail(plan, errno);
    if (setup.errorFd >= 0 && ::dup2(setup.errorFd, STDERR_FILENO) < 0) fail(plan, errno);
    // The window's connection, the trace file and the like are no business of the child (the
    // report's end closes itself on exec).
    closeFrom(3, unsigned(plan.report) - 1);
    closeFrom(unsigned(plan.report) + 1, ~0u);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);

    int error = ENOENT;
    bool denied = false;
    for (const std::string& candidate : plan.candidates) {
        ::execve(candidate.c_str(), plan.args.data(), environ);
        error = errno;
        // As a shell goes on along PATH: past what is not there, remembering what it may not run.
        if (error == EACCES) denied = true;
        else if (error != ENOENT && error != ENOTDIR && error != ESTALE && error != ENODEV && error != ETIMEDOUT)
            fail(plan, error);
    }
    fail(plan, denied ? EACCES : error);
}

}  // namespace

int spawnProcess(const std::vector<std::string>& argv, const SpawnSetup& setup, pid_t& pid) {
    if (argv.empty()) return EINVAL;
    ChildPlan plan;
    for (const std::string& arg : argv) plan.args.push_back(const_cast<char*>(arg.c_str()));
    plan.args.push_back(nullptr);
    plan.candidates = candidatesFor(argv[0], setup.searchPath);
    plan.setup = &setup;
    plan.parent = ::getpid();

    // Set-up failures come back through a pipe that closes itself when the program starts.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return errno;
    for (int& end : report)
        if (end < 3) {  // clear of the standard descriptors the child sets
            const int moved = ::fcntl(end, F_DUPFD_CLOEXEC, 3);
            ::close(end);
            end = moved;
        }
    if (report[0] < 0 || report[1] < 0) {
        const int error = errno;
        for (int end : report)
            if (end >= 0) ::close(end);
        return error;
    }
    plan.report = report[1];

    sigset_t all, previous;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t child = ::fork();
    if (child == 0) becomeTheProgram(plan);
    const int forkError = errno;
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    ::close(report[1]);
    if (child < 0) {
        ::close(report[0]);
        return forkError;
    }
    int error = 0;
    ssize_t n;
    while ((n = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (n == ssize_t(sizeof error)) {
        // Nothing was started: the child that tried is gone, reaped here.
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
        return error;
    }
    pid = child;
    return 0;
}

int openProcessFd(pid_t pid) {
#ifdef SYS_pidfd_open
    return int(::syscall(SYS_pidfd_open, pid, 0));  // always close-on-exec
#else
    (void)pid;
    return -1;
#endif
}

}  // namespace platform
