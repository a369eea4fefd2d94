// Client starts with CreateProcessA and the program's launch profile: shown at once at the
// profile's position, a console client in a new console window of its own. A waited start
// keeps the window's messages flowing until the program ends. The SMB connection test is
// answered by the system's list of connections instead. A program of the user's own starts
// with CreateProcessW, its words quoted for the C runtime, so that any character of the
// user's encoding reaches it.

#include "platform/process.h"

#include "platform/error_codes.h"
#include "platform/program_end.h"
#include "platform/text_conversion.h"
#include "platform/win32/client_command_line_win32.h"
#include "platform/win32/readable_wait_win32.h"
#include "platform/win32/smb_connections_win32.h"

#include <windows.h>

#include <string>
#include <vector>

namespace platform {

namespace {

STARTUPINFOA StartupInfo(const ConsoleWindow& console, bool hidden, const std::string& title) {
    STARTUPINFOA info{};
    info.cb = sizeof info;
    info.dwFlags = STARTF_USESHOWWINDOW;
    info.wShowWindow = static_cast<WORD>(hidden ? SW_HIDE : SW_SHOW);
    if (console.position) {
        info.dwFlags |= STARTF_USEPOSITION;
        info.dwX = static_cast<DWORD>(console.position->x);
        info.dwY = static_cast<DWORD>(console.position->y);
    }
    if (console.size) {
        // The window's size as the launch profile gives it, in the units the system takes.
        info.dwFlags |= STARTF_USESIZE;
        info.dwXSize = static_cast<DWORD>(console.size->columns);
        info.dwYSize = static_cast<DWORD>(console.size->rows);
    }
    if (!title.empty()) info.lpTitle = const_cast<char*>(title.c_str());
    return info;
}

// Waits for the process while the windows go on being painted and their sockets and timers
// served; the user's input waits until the program has ended. A wait that the program's end
// gives up ends the process (and with it its console window): kCancelled.
Result<int> WaitPumping(HANDLE process) {
    if (!win32::WaitUntilSignalled(process)) {
        TerminateProcess(process, static_cast<UINT>(errors::kCancelled));
        WaitForSingleObject(process, 2000);
        return Error{errors::kCancelled};
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process, &exitCode);
    return static_cast<int>(exitCode);
}

std::string Reason(int error, const std::string& commandLine) {
    if (error == errors::kNotFound || error == ERROR_PATH_NOT_FOUND)
        return "no such program: " + commandLine.substr(0, commandLine.find(' '));
    if (error == errors::kInvalidArgument)
        return "refused: an argument could change what the program does";
    return errors::Describe(error);
}

StartReport Failed(int error, const std::string& commandLine) {
    return {Error{error}, commandLine, Reason(error, commandLine), 0};
}

// The connection test asks the system for the user's connections; no program runs.
StartReport TestSmbConnection(const std::string& commandLine, const std::string& host) {
    const Result<std::vector<std::string>> connections = ConnectedRemoteNames();
    if (!connections) return Failed(connections.error(), commandLine);
    return {{}, commandLine, {}, ConnectsToHost(*connections, host) ? 0 : 1};
}

}  // namespace

StartReport StartClient(const ClientStart& start) {
    ClientCommandLine line;
    if (const Status composed = ComposeClientCommandLine(start, &line); !composed)
        return Failed(composed.error(), line.text);
    // Nothing opens once the window is gone; the SMB clean-up is what the end is for.
    if (IsEnding() && start.kind != ClientKind::SmbCleanUp) return Failed(errors::kCancelled, line.text);
    if (start.kind == ClientKind::SmbConnectionTest) return TestSmbConnection(line.text, start.host);
    const bool hidden = start.waited && !start.console.own;
    DWORD flags = 0;
    if (start.console.own) flags = CREATE_NEW_CONSOLE;
    else if (hidden) flags = CREATE_NO_WINDOW;
    STARTUPINFOA info = StartupInfo(start.console, hidden, start.console.title);
    PROCESS_INFORMATION process{};
    std::vector<char> commandLine(line.text.begin(), line.text.end());
    commandLine.push_back('\0');  // CreateProcessA may write into its command line
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr,
                        nullptr, &info, &process))
        return Failed(static_cast<int>(GetLastError()), line.text);
    Result<int> exitStatus = 0;
    if (start.waited) exitStatus = WaitPumping(process.hProcess);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    if (!exitStatus) return Failed(exitStatus.error(), line.text);
    return {{}, line.text, {}, exitStatus.value()};
}

StartReport StartProgram(const ProgramStart& start) {
    ClientCommandLine line;
    if (const Status composed = ComposeProgramCommandLine(start, &line); !composed)
        return Failed(composed.error(), line.text);
    if (IsEnding()) return Failed(errors::kCancelled, line.text);
    const std::u16string wide = FromLocal8Bit(line.text);
    // The system's limit for a command line, its end mark included.
    if (wide.size() >= 32767) return Failed(errors::kInvalidArgument, line.text);
    std::wstring commandLine(wide.begin(), wide.end());  // CreateProcessW may write into it
    const std::u16string titleText = FromLocal8Bit(start.title.empty() ? line.text : start.title);
    std::wstring title(titleText.begin(), titleText.end());
    STARTUPINFOW info{};
    info.cb = sizeof info;
    // Not in a terminal: a console program runs without a window, as it would on Linux.
    DWORD flags = CREATE_NO_WINDOW;
    if (start.inTerminal) {
        flags = CREATE_NEW_CONSOLE;
        info.lpTitle = title.data();
    }
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr,
                        nullptr, &info, &process))
        return Failed(static_cast<int>(GetLastError()), line.text);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return {{}, line.text, {}, 0};
}

}  // namespace platform
