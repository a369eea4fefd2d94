// The Windows client start: the table's program started through platform::StartProgram, every
// client in a console window of its own when the profile asks for one (a windowed program
// ignores it, and is placed as asked). The SMB connection test runs no program: the system's
// list of connections answers it.

#include "sessions/client_start.h"

#include "platform/error_codes.h"
#include "platform/program_end.h"
#include "platform/smb_mounts.h"
#include "sessions/client_table.h"

namespace sessions {

namespace {

const char* const kRefusal = "refused: an argument could change what the program does";

platform::StartReport Failed(int error, const std::string& command, const std::string& reason) {
    return {platform::Error{error}, command, reason};
}

platform::StartReport TestSmbConnection(const std::string& host) {
    if (platform::IsEnding())
        return Failed(platform::errors::kCancelled, kWindowsSmbConnectionList,
                      platform::errors::Describe(platform::errors::kCancelled));
    const platform::Result<bool> connected = platform::ListsSmbConnectionTo(host);
    if (!connected)
        return Failed(connected.error(), kWindowsSmbConnectionList,
                      platform::errors::Describe(connected.error()));
    return {{}, kWindowsSmbConnectionList, {}, *connected ? 0 : 1};
}

}  // namespace

std::string TargetUserRefusal(const std::string& user) { return WindowsUserRefusal(user); }

platform::StartReport StartClient(const ClientStart& start) {
    ClientProgram client;
    if (const platform::Status accepted = WindowsClientProgram(start, &client); !accepted) {
        platform::ProgramStart shown{client.program, client.arguments, false, {}};
        shown.quotedArguments = client.quotedArguments;
        const std::string command = start.kind == ClientKind::SmbConnectionTest
                                        ? std::string(kWindowsSmbConnectionList)
                                        : platform::ProgramCommand(shown);
        return Failed(accepted.error(), command, kRefusal);
    }
    if (start.kind == ClientKind::SmbConnectionTest) return TestSmbConnection(start.host);
    platform::ProgramStart program;
    program.program = client.program;
    program.arguments = client.arguments;
    program.quotedArguments = client.quotedArguments;
    program.installHint = client.installHint;
    program.inTerminal = start.console.own;
    program.title = start.console.title;
    program.size = start.console.size;
    program.position = start.console.position;
    program.waited = start.waited;
    // Nothing opens once the window is gone; the SMB clean-up is what the end is for.
    program.whileEnding = start.kind == ClientKind::SmbCleanUp;
    return platform::StartProgram(program);
}

}  // namespace sessions
