#pragma once
// The shares of a server as "gio list -a standard::target-uri" prints them: one line per
// entry, its fields split by tabs (name, size, "(type)", then "attribute=value"). A share is
// a mountable entry; its target is the location a file manager opens for it.

#include <string>
#include <vector>

struct Share {
    std::string name;
    std::string target;  // "smb://dev1/pub"
};

std::vector<Share> ParseShareList(const std::string& listing);
