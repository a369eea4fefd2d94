#pragma once
// A settings file's contents as sections of named texts, and their INI form, through Qt's
// INI reader and writer (QSettings). Texts are the locale's 8-bit encoding in memory and
// UTF-8 in the file. Reading takes whatever the file holds that reads as a section's value;
// values outside any section, and nested groups, are passed over.

#include "platform/result.h"

#include <map>
#include <string>

namespace platform {

using IniValues = std::map<std::string, std::string>;
using IniSections = std::map<std::string, IniValues>;

Result<IniSections> ParseIni(const std::string& bytes);
Result<std::string> FormatIni(const IniSections& sections);

}  // namespace platform
