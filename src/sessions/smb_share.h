#pragma once
// The SMB action: makes sure a connection to the selected device exists (asking for the
// password in a console of its own when none is listed), then opens the device's shares in
// the file manager. Every host whose credential command was run, or tried, is recorded so
// the exit routine can delete those connections again; connections found already listed are
// neither recorded nor deleted.

#include "discovery/device_record.h"

#include <string>
#include <vector>

// One entry per credential attempt, in order, repeats included. The program appends to it
// and walks it once at exit; it never empties it.
extern std::vector<std::string> smbShareHosts;

// Nothing happens without a selected record; the IP address control is not consulted.
void RunSmbAction(const DeviceRecord* selected);
// Returns once the credential console (if one was needed) has ended.
void StoreSmbCredentials(const std::string& host);
// Starts a deletion for every recorded host and waits for none of them.
void DeleteSmbCredentials();
