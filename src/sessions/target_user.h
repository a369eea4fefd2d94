#pragma once
// The default login name proposed on the devices (SFTP, SSH, Remote Desktop, SMB). Reading
// repairs the store: whenever no usable non-empty name is stored, the default "Qel" is
// written back and used. A store that cannot be read is reported instead and left as it is,
// and the default is used. Nothing is cached; every read goes to the store.

#include <string>

namespace sessions {

// Never empty. May write the default and show the store's failure message, or show that the
// store could not be read.
std::string ReadTargetUser();
// Writes the name, or the default for an empty name; reports its own failure.
void StoreTargetUser(const std::string& name);

}  // namespace sessions
