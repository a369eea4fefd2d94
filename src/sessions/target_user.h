#pragma once
// The default login name proposed on the devices (SFTP, SSH, Remote Desktop, SMB). Reading
// repairs the store: whenever no usable non-empty name is stored, the default "Qel" is
// written back and used. A store that cannot be read is reported instead and left as it is,
// and the default is used. Nothing is cached; every read goes to the store.

#include "sessions/outcome.h"

#include <string>

namespace sessions {

// Never empty. May write the default; the store's failure to take it, or to be read, is added
// to the outcome.
std::string ReadTargetUser(Outcome& outcome);
// A board's own login when it has one (already checked as a target user is), else the target
// user as ReadTargetUser gives it.
std::string LoginOrTargetUser(const std::string& login, Outcome& outcome);
// Writes the name, or the default for an empty name; gives its own failure.
Outcome StoreTargetUser(const std::string& name);

}  // namespace sessions
