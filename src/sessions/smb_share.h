#pragma once
// The SMB action: makes sure this program's own connection to the selected device exists for
// the target user (asking for the password in a console of its own when there is none), then
// opens that connection's location in the file manager. Every login whose password console was
// run, or tried, is recorded (once) so the exit routine can remove those connections again;
// connections found already there are neither recorded nor removed.

#include "discovery/device_record.h"
#include "sessions/outcome.h"
#include "sessions/smb_share_notes.h"

#include <cstddef>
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

class SmbSessions {
public:
    // Opens the board's shares as the target user; its address is not consulted.
    // As the board's own login when one is given, else as the target user.
    Outcome Run(const discovery::DeviceRecord& board, const std::string& login = {});
    // Returns once the password console (if one was needed) has ended: true, or false when
    // its wait was given up because the program is ending (then nothing more may open or be
    // shown). A console that did not start is added to the outcome.
    bool StoreCredentials(const SmbLogin& login, Outcome& outcome);
    // Removes the connections of every recorded login, all of them within a few seconds
    // together; what could not be removed is written to standard error with the reason.
    void DeleteCredentials();
    // One entry per login whose credential step was started or tried, in order of the first
    // attempt, recorded when the step starts (the program may end while it runs). Appended to
    // and walked once at exit; never emptied.
    const std::vector<SmbLogin>& Logins() const { return logins_; }

private:
    std::size_t RecordLogin(const SmbLogin& login);

    std::vector<SmbLogin> logins_;
    // The share mounts there before each login's credential step, for its clean-up.
    SmbShareNotes shareNotes_;
};

}  // namespace sessions
