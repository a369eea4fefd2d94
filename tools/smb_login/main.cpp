// tarnlight-smb-login HOST USER: logs USER in to the board HOST (the host standing as the
// user's domain) and to each share it offers, asking the password once. Runs in the password
// console; the file manager then finds every location already logged in. The password stays
// in this process's memory, is wiped before it ends, and goes to gio through a pipe only.

#include "gio_mount.h"
#include "password_prompt.h"
#include "share_list.h"

#include "sessions/client_table.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kAttempts = 3;

// The server's own login; false when it did not succeed.
bool LogInToServer(const std::string& location, MountAnswers& answers) {
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        const MountResult result = MountLocation(location, answers);
        switch (result.outcome) {
        case MountOutcome::Mounted:
        case MountOutcome::AlreadyMounted:
            return true;
        case MountOutcome::PasswordRefused:
            std::puts("The password was not accepted.");
            answers.password->Forget();
            break;
        case MountOutcome::Failed:
            std::printf("Could not log in: %s\n", result.message.c_str());
            return false;
        }
    }
    return false;
}

// Each share at the location its file manager opens; false when one could not be logged in.
bool LogInToShares(const std::string& location, MountAnswers& answers) {
    std::string listing;
    if (!RunGio({"list", "-a", "standard::target-uri", location}, &listing)) {
        std::printf("Could not list the shares: %s\n", listing.c_str());
        return false;
    }
    bool all = true;
    for (const Share& share : ParseShareList(listing)) {
        const MountResult result = MountLocation(share.target, answers);
        switch (result.outcome) {
        case MountOutcome::Mounted:
            std::printf("Share %s: logged in.\n", share.name.c_str());
            break;
        case MountOutcome::AlreadyMounted:
            std::printf("Share %s: already open.\n", share.name.c_str());
            break;
        case MountOutcome::PasswordRefused:
            std::printf("Share %s: the password was not accepted.\n", share.name.c_str());
            all = false;
            break;
        case MountOutcome::Failed:
            std::printf("Share %s: %s\n", share.name.c_str(), result.message.c_str());
            all = false;
            break;
        }
    }
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || !*argv[1]) {
        std::fputs("usage: tarnlight-smb-login HOST USER\n", stderr);
        return 2;
    }
    // gio's questions and messages are told apart by their words.
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::unsetenv("LANGUAGE");
    std::signal(SIGPIPE, SIG_IGN);
    std::setvbuf(stdout, nullptr, _IONBF, 0);

    const std::string host = argv[1], user = argv[2];
    const std::string question = "Password for " + user + " on " + host + ": ";
    PasswordPrompt password(question);
    MountAnswers answers{user, host, &password};
    const std::string location = sessions::SmbLocation(host, user);
    if (!LogInToServer(location, answers)) return 2;
    std::printf("Logged in to %s as %s.\n", host.c_str(), user.c_str());
    return LogInToShares(location, answers) ? 0 : 1;
}
