#include "sessions/remote_desktop.h"

#include "platform/error_codes.h"
#include "platform/settings_store.h"
#include "sessions/console_launch.h"
#include "sessions/host_name.h"
#include "sessions/invalid_host_notice.h"
#include "sessions/server_certificate.h"
#include "sessions/settings_table.h"
#include "sessions/target_user.h"

#include <algorithm>
#include <cctype>

namespace sessions {

namespace {

platform::StoreSection ServerSection(const std::string& host) {
    return SectionOf(SettingsSection::RemoteDesktopServer, host);
}

bool ServerKeyExists(const std::string& host) {
    // A section that cannot be read counts as absent, as a key that does not open.
    const platform::Result<bool> exists = platform::StoreSectionExists(ServerSection(host));
    return exists.ok() && exists.value();
}

// Removes only the run's hint from a key that is not the run's own. A hint already removed
// (the host stands twice in the list) is passed over like a missing key.
platform::Status RemoveHintValue(const std::string& host) {
    const platform::Status removed = RemoveSetting(settings::kUsernameHint, host);
    if (removed.error() == platform::errors::kNotFound) return {};
    return removed;
}

using PromptHolder = std::shared_ptr<SessionPrompt*>;

Outcome StartRemoteDesktopClient(const std::string& host, const std::string& hint,
                                 const PromptHolder& prompt);

std::string ChangedCertificateQuestion(const std::string& host,
                                       const CertificateChange& change) {
    // Not cut at the composed length: both fingerprints whole are what the user compares.
    return "The Remote Desktop certificate of " + host + " is not the one trusted before.\n\n"
           "Trusted before:\n" + change.trustedFingerprint + "\n\nShown now:\n" +
           change.presentedFingerprint +
           "\n\nA board gets a new certificate when it is reflashed; otherwise someone may be "
           "in between. Trust the new certificate and connect?";
}

// Yes: the new certificate is trusted in place of the old one and the client starts again.
// No: everything stays as it was.
void OnCertificateChanged(const std::string& host, const std::string& hint,
                          const CertificateChange& change, const PromptHolder& prompt) {
    if (*prompt == nullptr || !(*prompt)->AskYesNo(ChangedCertificateQuestion(host, change)))
        return;
    Outcome outcome;
    const platform::Status trusted = TrustPresentedCertificate(change);
    if (!trusted) {
        const int code = trusted.error();
        outcome.Fail(
            ComposeMessage("The new certificate of %s could not be stored! Error: %d (%s)",
                           host.c_str(), code, platform::errors::Describe(code).c_str()));
    } else {
        outcome = StartRemoteDesktopClient(host, hint, prompt);
    }
    // Asked again: the question's loop may have seen the prompt go.
    if (*prompt != nullptr && !outcome.Quiet()) (*prompt)->Tell(outcome);
}

Outcome StartRemoteDesktopClient(const std::string& host, const std::string& hint,
                                 const PromptHolder& prompt) {
    ClientStart start;
    start.kind = ClientKind::RemoteDesktop;
    start.host = host;
    start.user = hint;
    start.onCertificateChanged = [host, hint, prompt](const CertificateChange& change) {
        OnCertificateChanged(host, hint, change, prompt);
    };
    const LaunchResult result = LaunchClientProgram(std::move(start));
    Outcome outcome;
    if (!result.started())
        outcome.Fail(DetailedFailure("Opening Remote Desktop failed! %s Error: %d", result));
    return outcome;
}

}  // namespace

// Host names fold like the store's section names, so "Dev1" and "dev1" share one server key.
bool RemoteDesktopSessions::CaseInsensitiveLess::operator()(const std::string& a,
                                                            const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](unsigned char x, unsigned char y) {
                                            return std::tolower(x) < std::tolower(y);
                                        });
}

// The clients still watched ask no one from now on.
RemoteDesktopSessions::~RemoteDesktopSessions() { *prompt_ = nullptr; }

Outcome RemoteDesktopSessions::Run(const discovery::DeviceRecord& board, const std::string& login) {
    Outcome outcome;
    if (board.ipAddress == 0) return outcome;  // the address only tells that a board is chosen
    if (!IsValidHostName(board.ident)) {
        outcome.Fail(kInvalidHostNotice);
        return outcome;
    }
    const std::string host(board.ident);
    const std::string hint = host + "\\" + LoginOrTargetUser(login, outcome);
    outcome.Add(StoreUsernameHint(host, hint));
    outcome.Add(StartRemoteDesktopClient(host, hint, prompt_));
    hintHosts_.push_back(host);
    return outcome;
}

void RemoteDesktopSessions::NoteKeyStateBeforeFirstWrite(const std::string& host) {
    if (keyExistedBeforeRun_.find(host) == keyExistedBeforeRun_.end())
        keyExistedBeforeRun_.emplace(host, ServerKeyExists(host));
}

Outcome RemoteDesktopSessions::StoreUsernameHint(const std::string& host, const std::string& hint) {
    NoteKeyStateBeforeFirstWrite(host);
    Outcome outcome;
    const platform::Status stored = WriteSetting(settings::kUsernameHint, hint, host);
    if (!stored)
        outcome.Fail(ComposeMessage("UsernameHint could not be stored to registry! %s Error: % d",
                                    host.c_str(), stored.error()));
    return outcome;
}

void RemoteDesktopSessions::DeleteServerKey(const std::string& host, Outcome& outcome) {
    if (!ServerKeyExists(host)) return;  // never written, already deleted, or removed meanwhile
    const auto it = keyExistedBeforeRun_.find(host);
    const bool keepKey = it != keyExistedBeforeRun_.end() && it->second;
    const platform::Status deleted =
        keepKey ? RemoveHintValue(host) : platform::RemoveStoreSection(ServerSection(host));
    if (deleted) return;
    outcome.Fail(ComposeMessage(
        "RegistryKey could not be deleted! SOFTWARE\\Microsoft\\Terminal Server Client\\Servers\\%s"
        " Error: %d",
        host.c_str(), deleted.error()));
}

Outcome RemoteDesktopSessions::DeleteServerKeys() {
    Outcome outcome;
    for (const std::string& host : hintHosts_) DeleteServerKey(host, outcome);
    return outcome;
}

}  // namespace sessions
