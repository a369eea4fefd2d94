#pragma once
// The SMB action: makes sure this program's own connection to the selected device exists for
// the target user (asking for the password in a console of its own when there is none), then
// opens that connection's location in the file manager. Every login whose password console was
// run, or tried, is recorded so the exit routine can remove those connections again;
// connections found already there are neither recorded nor removed.

#include "discovery/device_record.h"
#include "platform/smb_connection.h"

#include <string>
#include <vector>

// One entry per credential attempt, in order, repeats included. The program appends to it
// and walks it once at exit; it never empties it.
extern std::vector<platform::SmbLogin> smbShareLogins;

// Nothing happens without a selected record; the IP address control is not consulted.
void RunSmbAction(const DeviceRecord* selected);
// Returns once the password console (if one was needed) has ended.
void StoreSmbCredentials(const platform::SmbLogin& login);
// Removes the connection of every recorded login.
void DeleteSmbCredentials();
