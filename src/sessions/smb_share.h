#pragma once
// The SMB action: makes sure this program's own connection to the selected device exists for
// the target user (asking for the password in a console of its own when there is none), then
// opens that connection's location in the file manager. Every login whose password console was
// run, or tried, is recorded (once) so the exit routine can remove those connections again;
// connections found already there are neither recorded nor removed.

#include "discovery/device_record.h"

#include <string>
#include <vector>

namespace sessions {

// A connection to a host's SMB shares as one user, the host standing as its own domain.
struct SmbLogin {
    std::string host;  // a valid host name
    std::string user;
    // Its password console was ended by the program's end: the password may already be on its
    // way, and GVfs then completes the login a moment after the console is gone.
    bool consoleGivenUp = false;
};

// One entry per login whose credential step was started or tried, in order of the first
// attempt, recorded when the step starts (the program may end while it runs). The program
// appends to it and walks it once at exit; it never empties it.
extern std::vector<SmbLogin> smbShareLogins;

// Nothing happens without a selected record; the IP address control is not consulted.
void RunSmbAction(const discovery::DeviceRecord* selected);
// Returns once the password console (if one was needed) has ended: true, or false when its
// wait was given up because the program is ending (then nothing more may open or be shown).
bool StoreSmbCredentials(const SmbLogin& login);
// Removes the connections of every recorded login, all of them within a few seconds together;
// what could not be removed is written to standard error with the reason.
void DeleteSmbCredentials();

}  // namespace sessions
