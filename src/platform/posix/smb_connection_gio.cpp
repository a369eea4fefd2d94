// SMB logins through GVfs, with GLib's gio tool: "gio info" answers 0 exactly while the
// login's own mount exists (and mounts nothing), "gio mount" asks for the password on its
// terminal, and the file manager is given the same location so that it reuses that mount.
// The removal goes through GVfs's D-Bus interface (smb_connection_gvfs_qt.cpp): no gio
// command can unmount the hidden server mount that "gio mount" makes.

#include "platform/smb_connection.h"

#include "platform/posix/client_start.h"

namespace platform {

namespace {

ClientCommand Gio(std::vector<std::string> args, bool console) {
    return {"gio", std::move(args), console, "libglib2.0-bin"};
}

StartReport Run(const ClientCommand& client, const StartupInfo& startup, bool wait) {
    const std::string command = ClientCommandText(client);
    SpawnRequest request;
    StartFailure failure;
    if (!PrepareClientStart(client, true, startup, &request, &failure))
        return FailedStart(failure, command);
    if (int rc = wait ? SpawnAndWait(request) : SpawnDetached(request))
        return FailedStart({rc, client.program, client.package}, command);
    return {true, 0, command, {}};
}

}  // namespace

bool SmbConnectionExists(const SmbLogin& login) {
    SpawnRequest request;
    StartFailure failure;
    if (!PrepareClientStart(Gio({"info", SmbLocation(login.host, login.user)}, false), false, {},
                            &request, &failure))
        return false;
    int status = -1;
    return SpawnHiddenAndWait(request, &status) == 0 && status == 0;
}

StartReport RunSmbPasswordConsole(const SmbLogin& login, const StartupInfo& startup) {
    return Run(Gio({"mount", SmbLocation(login.host, login.user)}, true), startup, true);
}

StartReport OpenSmbLocation(const SmbLogin& login) {
    return Run({"xdg-open", {SmbLocation(login.host, login.user)}, false, "xdg-utils"}, {}, false);
}

}  // namespace platform
