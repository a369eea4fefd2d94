// Program starts with CreateProcessW, the words quoted for the C runtime in one command line
// (client_command_line_win32.h), so that any character of the user's encoding reaches the
// program: shown at once at the start's position, in a new console window of its own when
// asked, else with none. A waited start keeps the window's messages flowing until the program
// ends. The SMB connection test is answered by the system's list of connections.

#include "platform/process.h"
#include "platform/smb_mounts.h"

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

STARTUPINFOW StartupInfo(const ProgramStart& start, bool hidden, std::wstring* title) {
    STARTUPINFOW info{};
    info.cb = sizeof info;
    info.dwFlags = STARTF_USESHOWWINDOW;
    info.wShowWindow = static_cast<WORD>(hidden ? SW_HIDE : SW_SHOW);
    if (start.position) {
        info.dwFlags |= STARTF_USEPOSITION;
        info.dwX = static_cast<DWORD>(start.position->x);
        info.dwY = static_cast<DWORD>(start.position->y);
    }
    if (start.size) {
        // The window's size as the launch profile gives it, in the units the system takes.
        info.dwFlags |= STARTF_USESIZE;
        info.dwXSize = static_cast<DWORD>(start.size->columns);
        info.dwYSize = static_cast<DWORD>(start.size->rows);
    }
    if (start.inTerminal) info.lpTitle = title->data();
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

std::string Reason(int error, const std::string& commandLine, const std::string& installHint) {
    if (error == errors::kNotFound || error == ERROR_PATH_NOT_FOUND) {
        const std::string missing = "no such program: " + commandLine.substr(0, commandLine.find(' '));
        return installHint.empty() ? missing : missing + "; add " + installHint;
    }
    if (error == errors::kInvalidArgument)
        return "refused: an argument could change what the program does";
    return errors::Describe(error);
}

StartReport Failed(int error, const std::string& commandLine, const std::string& installHint = {}) {
    return {Error{error}, commandLine, Reason(error, commandLine, installHint), 0};
}

}  // namespace

Result<bool> ListsSmbConnectionTo(const std::string& host) {
    const Result<std::vector<std::string>> connections = ConnectedRemoteNames();
    if (!connections) return Error{connections.error()};
    return ConnectsToHost(*connections, host);
}

std::string ProgramCommand(const ProgramStart& start) {
    ClientCommandLine line;
    (void)ComposeProgramCommandLine(start, &line);  // the text is composed even when refused
    return line.text;
}

StartReport StartProgram(const ProgramStart& start) {
    ClientCommandLine line;
    if (const Status composed = ComposeProgramCommandLine(start, &line); !composed)
        return Failed(composed.error(), line.text);
    if (IsEnding() && !start.whileEnding) return Failed(errors::kCancelled, line.text);
    const std::u16string wide = FromLocal8Bit(line.text);
    // The system's limit for a command line, its end mark included.
    if (wide.size() >= 32767) return Failed(errors::kInvalidArgument, line.text);
    std::wstring commandLine(wide.begin(), wide.end());  // CreateProcessW may write into it
    const std::u16string titleText = FromLocal8Bit(start.title.empty() ? line.text : start.title);
    std::wstring title(titleText.begin(), titleText.end());
    // Not in a terminal: a console program runs without a window, as it would on Linux.
    const bool hidden = start.waited && !start.inTerminal;
    const DWORD flags = start.inTerminal ? CREATE_NEW_CONSOLE : CREATE_NO_WINDOW;
    STARTUPINFOW info = StartupInfo(start, hidden, &title);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr,
                        nullptr, &info, &process))
        return Failed(static_cast<int>(GetLastError()), line.text, start.installHint);
    Result<int> exitStatus = 0;
    if (start.waited) exitStatus = WaitPumping(process.hProcess);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    if (!exitStatus) return Failed(exitStatus.error(), line.text);
    return {{}, line.text, {}, exitStatus.value()};
}

}  // namespace platform
