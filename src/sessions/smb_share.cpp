#include "sessions/smb_share.h"

#include "platform/error_codes.h"
#include "sessions/client_start.h"
#include "sessions/console_launch.h"
#include "sessions/host_name.h"
#include "sessions/invalid_host_notice.h"
#include "sessions/target_user.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace sessions {

namespace {

// The whole exit clean-up, however many logins: the window is gone and the user waits for
// nothing, but a desktop service that does not answer must not hold the program.
constexpr std::chrono::seconds kCleanUpTime{3};
// How often the clean-up looks again for a login that completes after its console was ended.
constexpr std::chrono::milliseconds kLateLoginPoll{200};

// The launch profile with a window size and a title, waited for: a console big enough to
// type a password in, saying for whom.
ConsoleLaunchProfile CredentialConsoleProfile(const SmbLogin& login) {
    ConsoleLaunchProfile profile;
    profile.console.size = platform::ConsoleSize{50, 15};
    profile.console.title =
        ComposeMessage("Enter password for %s\\%s", login.host.c_str(), login.user.c_str());
    profile.waited = true;
    return profile;
}

bool Cancelled(const LaunchResult& result) {
    return result.error() == platform::errors::kCancelled;
}

// Host names fold ASCII case; user names do not.
bool SameLogin(const SmbLogin& a, const SmbLogin& b) {
    return a.user == b.user &&
           std::equal(a.host.begin(), a.host.end(), b.host.begin(), b.host.end(),
                      [](char x, char y) {
                          const auto lower = [](char c) {
                              return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
                          };
                          return lower(x) == lower(y);
                      });
}

enum class Connection { Exists, Missing, Cancelled };

// Runs hidden and is waited for; a test that does not start counts as no connection.
Connection FindSmbConnection(const SmbLogin& login) {
    const LaunchResult test = sessions::StartClient(
        {ClientKind::SmbConnectionTest, login.host, login.user, {}, true, {}});
    if (Cancelled(test)) return Connection::Cancelled;
    return test.started() && test.exitStatus == 0 ? Connection::Exists : Connection::Missing;
}

// The login's credential step or clean-up, which note and read the run's share mounts.
ClientStart SmbStart(ClientKind kind, const SmbLogin& login, SmbShareNotes* notes) {
    ClientStart start;
    start.kind = kind;
    start.host = login.host;
    start.user = login.user;
    start.shareNotes = notes;
    return start;
}

// The exit-time removal gets no console window of its own and is not waited for beyond the
// deadline shared by the whole clean-up.
ConsoleLaunchProfile CleanUpProfile() {
    ConsoleLaunchProfile profile;
    profile.console.own = false;
    return profile;
}

// The window is gone at exit: no box to click, one line each on standard error.
void ReportCleanUpFailure(const SmbLogin& login, const LaunchResult& result) {
    const std::string what = result.command.empty() ? login.host + "\\" + login.user : result.command;
    const std::string line = ComposeMessage("Deleting of SMB credentials failed! %s Error: %d (%s)",
                                            what.c_str(), result.error(), result.reason.c_str());
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

// Its place in the list, which stays while the list grows.
std::size_t SmbSessions::RecordLogin(const SmbLogin& login) {
    for (std::size_t i = 0; i < logins_.size(); ++i)
        if (SameLogin(logins_[i], login)) return i;
    logins_.push_back(login);
    return logins_.size() - 1;
}

Outcome SmbSessions::Run(const discovery::DeviceRecord& board, const std::string& login) {
    Outcome outcome;
    if (!IsValidHostName(board.ident)) {
        outcome.Fail(kInvalidHostNotice);
        return outcome;
    }
    // The user is read first: the connection to look for is that user's own.
    const SmbLogin share{board.ident, LoginOrTargetUser(login, outcome)};
    if (!StoreCredentials(share, outcome)) return outcome;
    const LaunchResult opened =
        LaunchClientProgram(ClientKind::SmbLocation, share.host, share.user);
    if (!opened.started())
        outcome.Fail(DetailedFailure("SMB-Connection failed! %s Error: %d", opened));
    return outcome;
}

bool SmbSessions::StoreCredentials(const SmbLogin& login, Outcome& outcome) {
    switch (FindSmbConnection(login)) {
    case Connection::Exists:
        return true;
    case Connection::Cancelled:
        return false;
    case Connection::Missing:
        break;
    }
    // Recorded before the wait: the program may end while the console is open, and what the
    // console made must be removed then too.
    const std::size_t recorded = RecordLogin(login);
    // How the console ended is not read: an abandoned prompt counts like a stored password.
    const LaunchResult console =
        LaunchClientProgram(SmbStart(ClientKind::SmbCredentials, login, &shareNotes_),
                            CredentialConsoleProfile(login));
    if (Cancelled(console)) {
        logins_[recorded].consoleGivenUp = true;
        return false;
    }
    if (!console.started())
        outcome.Fail(DetailedFailure("Storing of SMB credentials failed! %s Error: %d", console));
    return true;
}

void SmbSessions::DeleteCredentials() {
    using Clock = std::chrono::steady_clock;
    ConsoleLaunchProfile profile = CleanUpProfile();
    const Clock::time_point deadline = Clock::now() + kCleanUpTime;
    profile.deadline = deadline;
    const auto remove = [&](const SmbLogin& login) {
        const LaunchResult removed =
            LaunchClientProgram(SmbStart(ClientKind::SmbCleanUp, login, &shareNotes_), profile);
        if (!removed.started()) ReportCleanUpFailure(login, removed);
        return removed.started();
    };
    std::vector<const SmbLogin*> mayComeLate;
    for (const SmbLogin& login : logins_)
        if (remove(login) && login.consoleGivenUp) mayComeLate.push_back(&login);
    // A login whose console was ended just after the password was typed appears a moment
    // later: look again until the deadline, which bounds the program's end.
    while (!mayComeLate.empty() && Clock::now() + kLateLoginPoll < deadline) {
        std::this_thread::sleep_for(kLateLoginPoll);
        std::erase_if(mayComeLate, [&](const SmbLogin* login) { return !remove(*login); });
    }
}

}  // namespace sessions
