#pragma once
// A command as a user of this system would type it at its shell: the words joined by blanks,
// a word that the shell would split or expand quoted. For showing and copying only; nothing
// the program starts goes through a shell.

#include <string>
#include <vector>

namespace platform {

std::string CommandText(const std::vector<std::string>& words);

}  // namespace platform
