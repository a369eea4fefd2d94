#include "platform/posix/spawn.h"

#include "platform/error_codes.h"
#include "platform/posix/unique_fd.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace platform {

namespace {

// Everything the child needs, prepared before fork: after it only async-signal-safe calls.
struct ChildPlan {
    const char* path = nullptr;
    std::vector<char*> argv;
    int errorFd = -1;    // write end of the error pipe, close-on-exec
    int stdinFd = -1;    // replaces standard input when >= 0
    int stdoutFd = -1;   // replaces standard output when >= 0
    int stderrFd = -1;   // replaces standard error when >= 0
    bool newSession = false;
    bool ownGroup = false;  // a process group of its own, which a given-up wait ends whole
    int maxFd = 1024;
};

ChildPlan PlanFor(const SpawnRequest& request) {
    ChildPlan plan;
    plan.path = request.path.c_str();
    for (const auto& arg : request.argv) plan.argv.push_back(const_cast<char*>(arg.c_str()));
    plan.argv.push_back(nullptr);
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        plan.maxFd = limit.rlim_cur > 65536 ? 65536 : int(limit.rlim_cur);
    return plan;
}

void WriteErrorAndExit(int fd, int code) {
    while (::write(fd, &code, sizeof code) < 0 && errno == EINTR) {}
    ::_exit(127);
}

// No descriptor of ours but the standard three reaches the program; the error pipe closes
// itself on exec.
void CloseInheritedDescriptors(const ChildPlan& plan) {
    const unsigned first = 3, pipe = unsigned(plan.errorFd);
    bool closed = pipe < first
        ? ::close_range(first, ~0U, 0) == 0
        : (pipe == first || ::close_range(first, pipe - 1, 0) == 0) &&
              ::close_range(pipe + 1, ~0U, 0) == 0;
    if (closed) return;
    for (int fd = 3; fd < plan.maxFd; ++fd)  // kernels before 5.9
        if (fd != plan.errorFd) ::close(fd);
}

// Runs in the forked child: async-signal-safe calls only.
[[noreturn]] void ExecChild(const ChildPlan& plan) {
    if (plan.newSession) ::setsid();
    if (plan.ownGroup) ::setpgid(0, 0);
    struct sigaction dfl{};
    dfl.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig) ::sigaction(sig, &dfl, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);

    const int redirect[3] = {plan.stdinFd, plan.stdoutFd, plan.stderrFd};
    for (int target = 0; target < 3; ++target) {
        if (redirect[target] < 0) continue;
        // dup2 onto itself would keep the close-on-exec flag.
        const int rc = redirect[target] == target ? ::fcntl(target, F_SETFD, 0)
                                                  : ::dup2(redirect[target], target);
        if (rc < 0) WriteErrorAndExit(plan.errorFd, errno);
    }
    CloseInheritedDescriptors(plan);

    ::execv(plan.path, plan.argv.data());
    WriteErrorAndExit(plan.errorFd, errno);
    __builtin_unreachable();
}

int WaitFor(pid_t pid, int* status) {
    for (;;) {
        if (::waitpid(pid, status, 0) == pid) return 0;
        if (errno != EINTR) return errno;
    }
}

// Reads the exec error code the child reports; 0 when the pipe closed without one. A code
// written at all is a failure, even one that reads 0.
int ReadStartError(const UniqueFd& pipe) {
    int code = 0;
    ssize_t n;
    do {
        n = ::read(pipe.get(), &code, sizeof code);
    } while (n < 0 && errno == EINTR);
    if (n != ssize_t(sizeof code)) return 0;
    return code != 0 ? code : errors::kUnidentified;
}

int ExitStatusOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}

// The error pipe: the child writes its exec error into the write end, which closes itself on
// exec, so the read end sees either a code or the end of the pipe.
struct ErrorPipe {
    UniqueFd read, write;
};

Result<ErrorPipe> OpenErrorPipe() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return Error{errno};
    return ErrorPipe{UniqueFd(fds[0]), UniqueFd(fds[1])};
}

// Forks a child that runs the plan. The pipe's write end is closed here once the child has
// its copy.
Result<pid_t> ForkChild(ChildPlan& plan, ErrorPipe& pipe) {
    plan.errorFd = pipe.write.get();
    const pid_t pid = ::fork();
    if (pid == 0) ExecChild(plan);
    const int forkError = errno;
    pipe.write.reset();
    if (pid < 0) return Error{forkError};
    return pid;
}

// How long a given-up program has to end on SIGTERM before it is killed.
constexpr std::chrono::milliseconds kEndBound{2000};

// True when the descriptor turned readable within the bound.
bool ReadableWithin(int fd, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd entry{fd, POLLIN, 0};
        const int n = ::poll(&entry, 1, left.count() > 0 ? int(left.count()) : 0);
        if (n >= 0 || errno != EINTR) return n > 0;
    }
}

// A given-up program ends with what runs in its process group (a terminal's program ends
// with the terminal, on the hangup): asked with SIGTERM first, killed when that is not enough.
void EndProgramGroup(pid_t pid, int pidFd) {
    ::kill(-pid, SIGTERM);
    if (!ReadableWithin(pidFd, kEndBound)) ::kill(-pid, SIGKILL);
}

// A process descriptor turns readable when the child ends, so the caller's wait can sit in an
// event loop; without one (kernels before 5.3) waitpid blocks. False when the wait was given
// up: the child has then been ended and reaped.
bool WaitForExitKeepingEvents(pid_t pid, int* status, ReadableWait wait) {
    // Through syscall: glibc 2.36's <sys/pidfd.h> lacks C linkage for C++.
    const UniqueFd pidFd(int(::syscall(SYS_pidfd_open, pid, 0)));
    const bool waited = !pidFd || wait(pidFd.get());
    if (!waited) EndProgramGroup(pid, pidFd.get());
    WaitFor(pid, status);
    return waited;
}

Result<int> SpawnWaited(ChildPlan& plan, ReadableWait wait) {
    plan.ownGroup = true;
    Result<ErrorPipe> pipe = OpenErrorPipe();
    if (!pipe) return Error{pipe.error()};
    const Result<pid_t> pid = ForkChild(plan, pipe.value());
    if (!pid) return Error{pid.error()};
    const int code = ReadStartError(pipe.value().read);
    int status = 0;
    if (code != 0) {
        WaitFor(*pid, &status);
        return Error{code};
    }
    if (!WaitForExitKeepingEvents(*pid, &status, wait)) return Error{errors::kCancelled};
    return ExitStatusOf(status);
}

// Starts the plan's program as a grandchild in a session of its own; nothing is left to reap.
Status SpawnDetachedPlan(ChildPlan& plan) {
    plan.newSession = true;
    Result<ErrorPipe> pipe = OpenErrorPipe();
    if (!pipe) return Error{pipe.error()};
    plan.errorFd = pipe.value().write.get();

    // The intermediate child forks the program and ends at once; we reap it here, and the
    // program, orphaned, is reaped by init.
    const pid_t middle = ::fork();
    if (middle == 0) {
        // _Fork: no fork handlers run in this copy of a possibly many-threaded process.
        const pid_t grandchild = ::_Fork();
        if (grandchild == 0) ExecChild(plan);
        if (grandchild < 0) WriteErrorAndExit(plan.errorFd, errno);
        ::_exit(0);
    }
    const int forkError = errno;
    pipe.value().write.reset();
    if (middle < 0) return Error{forkError};
    int status = 0;
    WaitFor(middle, &status);
    if (const int code = ReadStartError(pipe.value().read)) return Error{code};
    return {};
}

}  // namespace

Status SpawnDetached(const SpawnRequest& request) {
    ChildPlan plan = PlanFor(request);
    return SpawnDetachedPlan(plan);
}

Status SpawnDetachedWithOutput(const SpawnRequest& request, int outputFd) {
    ChildPlan plan = PlanFor(request);
    const UniqueFd devNull(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    if (!devNull) return Error{errno};
    plan.stdinFd = devNull.get();
    plan.stdoutFd = plan.stderrFd = outputFd;
    return SpawnDetachedPlan(plan);
}

Result<int> SpawnAndWait(const SpawnRequest& request, ReadableWait wait) {
    ChildPlan plan = PlanFor(request);
    return SpawnWaited(plan, wait);
}

Result<int> SpawnHiddenAndWait(const SpawnRequest& request, ReadableWait wait) {
    ChildPlan plan = PlanFor(request);
    const UniqueFd devNull(::open("/dev/null", O_RDWR | O_CLOEXEC));
    if (!devNull) return Error{errno};
    plan.stdinFd = plan.stdoutFd = plan.stderrFd = devNull.get();
    return SpawnWaited(plan, wait);
}

}  // namespace platform
