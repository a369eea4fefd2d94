// The Linux client start: the table's program started through platform::StartProgram. The SMB
// clean-up runs no program: GVfs removes the mounts (platform/smb_mounts.h). xfreerdp, with no
// terminal to ask on, reports a changed certificate in its output and ends.

#include "sessions/client_start.h"

#include "platform/command_text.h"
#include "platform/error_codes.h"
#include "platform/smb_mounts.h"
#include "sessions/client_table.h"
#include "sessions/freerdp_certificate_report.h"

namespace sessions {

namespace {

platform::StartReport Refused(const ClientProgram& client, const platform::Status& refusal) {
    std::string command;
    if (!client.program.empty()) {
        std::vector<std::string> words{client.program};
        words.insert(words.end(), client.arguments.begin(), client.arguments.end());
        command = platform::CommandText(words);
    }
    return {refusal, command, "refused: an argument could change what the program does"};
}

}  // namespace

platform::StartReport StartClient(const ClientStart& start) {
    if (start.kind == ClientKind::SmbCleanUp)
        return platform::RemoveSmbConnection(start.host, start.user, start.deadline);
    ClientProgram client;
    if (const platform::Status accepted = LinuxClientProgram(start, &client); !accepted)
        return Refused(client, accepted);
    platform::ProgramStart program;
    program.program = client.program;
    program.arguments = client.arguments;
    program.inTerminal = client.console && start.console.own;
    program.title = start.console.title;
    program.size = start.console.size;
    program.position = start.console.position;
    program.waited = start.waited;
    program.ours = client.ours;
    program.installHint = client.installHint;
    if (start.onCertificateChanged)
        program.onEndedWithOutput = [onChanged = start.onCertificateChanged](const std::string& out) {
            if (const std::optional<CertificateChange> change = CertificateChangeIn(out))
                onChanged(*change);
        };
    // What the step will mount must be told from what was there.
    if (start.kind == ClientKind::SmbCredentials)
        program.beforeStart = [host = start.host, user = start.user, deadline = start.deadline] {
            platform::NoteSmbShares(host, user, deadline);
        };
    return platform::StartProgram(program);
}

}  // namespace sessions
