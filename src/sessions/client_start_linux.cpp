// The Linux client start: the table's program started through platform::StartProgram. The SMB
// clean-up runs no program: GVfs removes the mounts (platform/smb_mounts.h).

#include "sessions/client_start.h"

#include "platform/command_text.h"
#include "platform/error_codes.h"
#include "platform/smb_mounts.h"
#include "sessions/client_table.h"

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

std::string TargetUserRefusal(const std::string& user) { return LinuxUserRefusal(user); }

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
    program.onCertificateChanged = start.onCertificateChanged;
    // What the step will mount must be told from what was there.
    if (start.kind == ClientKind::SmbCredentials)
        program.beforeStart = [host = start.host, user = start.user, deadline = start.deadline] {
            platform::NoteSmbShares(host, user, deadline);
        };
    return platform::StartProgram(program);
}

}  // namespace sessions
