#include "gio_mount.h"

#include "platform/posix/unique_fd.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace {

using platform::UniqueFd;

// A running gio with its three standard streams on pipes.
struct Gio {
    pid_t pid = -1;
    UniqueFd input, output, errors;
};

bool MakePipe(UniqueFd* read, UniqueFd* write) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    read->reset(fds[0]);
    write->reset(fds[1]);
    return true;
}

bool StartGio(const std::vector<std::string>& args, Gio* gio, std::string* failure) {
    UniqueFd inRead, outWrite, errWrite;
    if (!MakePipe(&inRead, &gio->input) || !MakePipe(&gio->output, &outWrite) ||
        !MakePipe(&gio->errors, &errWrite)) {
        *failure = std::string("no pipe for gio: ") + std::strerror(errno);
        return false;
    }

    std::vector<std::string> words{"gio"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inRead.get(), 0);
    posix_spawn_file_actions_adddup2(&actions, outWrite.get(), 1);
    posix_spawn_file_actions_adddup2(&actions, errWrite.get(), 2);
    // This program ignores SIGPIPE (an answer to a gio that has ended); gio must not.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    const int rc = ::posix_spawnp(&gio->pid, "gio", &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) *failure = std::string("gio could not be started: ") + std::strerror(rc);
    return rc == 0;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(std::size_t(n));
    }
    return true;
}

// The answer to one question, written with its line end; false to give no answer (gio then
// reads the end of its input and gives up).
bool Answer(const std::string& question, MountAnswers& answers, int* passwordsGiven, int fd) {
    if (question.rfind("User", 0) == 0) return WriteAll(fd, answers.user + "\n");
    if (question.rfind("Domain", 0) == 0) return WriteAll(fd, answers.domain + "\n");
    if (question.rfind("Password", 0) != 0 || !answers.password) return false;
    // Asked again: the one given was refused, and the same would be refused again.
    if (++*passwordsGiven > 1) return false;
    std::string_view password;
    if (!answers.password->Get(&password)) return false;
    return WriteAll(fd, password) && WriteAll(fd, "\n");
}

// gio's last words on a failure: its "gio: ..." line, without the warnings GVfs prints.
std::string LastGioLine(const std::string& errors) {
    std::string found;
    std::size_t start = 0;
    while (start < errors.size()) {
        std::size_t end = errors.find('\n', start);
        if (end == std::string::npos) end = errors.size();
        const std::string line = errors.substr(start, end - start);
        if (line.rfind("gio: ", 0) == 0) found = line.substr(5);
        start = end + 1;
    }
    return found.empty() ? "gio failed" : found;
}

// Reads both output pipes until gio closes them, answering each question as it comes.
void Converse(Gio& gio, MountAnswers* answers, int* passwordsGiven, std::string* output,
              std::string* errors) {
    std::string pending;  // standard output since the last line end
    while (gio.output.get() >= 0 || gio.errors.get() >= 0) {
        pollfd fds[2] = {{gio.output.get(), POLLIN, 0}, {gio.errors.get(), POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char chunk[4096];
            const ssize_t n = ::read(fds[i].fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            UniqueFd& pipe = i == 0 ? gio.output : gio.errors;
            if (n <= 0) {
                pipe.reset();
                continue;
            }
            (i == 0 ? *output : *errors).append(chunk, std::size_t(n));
            if (i != 0 || !answers) continue;
            pending.append(chunk, std::size_t(n));
            if (const std::size_t end = pending.rfind('\n'); end != std::string::npos)
                pending.erase(0, end + 1);
            // A question ends in ": " with no line end, and gio flushes it before it reads.
            if (pending.size() < 2 || pending.compare(pending.size() - 2, 2, ": ") != 0) continue;
            if (!Answer(pending, *answers, passwordsGiven, gio.input.get())) gio.input.reset();
            pending.clear();
        }
    }
}

int WaitForGio(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

MountResult MountLocation(const std::string& location, MountAnswers& answers) {
    Gio gio;
    std::string failure;
    if (!StartGio({"mount", location}, &gio, &failure)) return {MountOutcome::Failed, failure};
    int passwordsGiven = 0;
    std::string output, errors;
    Converse(gio, &answers, &passwordsGiven, &output, &errors);
    gio.input.reset();
    if (WaitForGio(gio.pid) == 0) return {MountOutcome::Mounted, {}};
    if (passwordsGiven > 1) return {MountOutcome::PasswordRefused, {}};
    const std::string message = LastGioLine(errors);
    if (message.find("already mounted") != std::string::npos)
        return {MountOutcome::AlreadyMounted, message};
    return {MountOutcome::Failed, message};
}

bool RunGio(const std::vector<std::string>& args, std::string* output) {
    Gio gio;
    std::string failure;
    if (!StartGio(args, &gio, &failure)) {
        *output = failure;
        return false;
    }
    gio.input.reset();  // nothing to answer
    int unused = 0;
    std::string errors;
    Converse(gio, nullptr, &unused, output, &errors);
    if (WaitForGio(gio.pid) == 0) return true;
    *output = LastGioLine(errors);
    return false;
}
