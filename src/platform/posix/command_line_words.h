#pragma once
// Splits a Windows-style command line into words, as the C runtime of that platform does:
// blanks and tabs separate words; a quotation mark starts or ends a quoted part (where blanks
// do not separate) and is removed; inside a quoted part two quotation marks give one literal
// mark. Backslashes are plain characters except before a quotation mark: 2n backslashes and a
// mark give n backslashes and a quoting mark, 2n+1 give n backslashes and a literal mark.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::vector<std::string> SplitCommandLine(std::string_view commandLine);

}  // namespace platform
