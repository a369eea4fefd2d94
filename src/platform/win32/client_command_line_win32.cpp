#include "platform/win32/client_command_line_win32.h"

#include "platform/command_text.h"
#include "platform/error_codes.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

namespace {

bool EndsWithNoCase(const std::string& text, std::string_view end) {
    if (text.size() < end.size()) return false;
    return std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

bool IsBatchFile(const std::string& program) {
    return EndsWithNoCase(program, ".bat") || EndsWithNoCase(program, ".cmd");
}

}  // namespace

Status ComposeProgramCommandLine(const ProgramStart& start, ClientCommandLine* line) {
    std::vector<std::string> words{start.program};
    words.insert(words.end(), start.arguments.begin(), start.arguments.end());
    // The command text's quoting is the one the C runtime undoes; the arguments named quoted
    // are quoted even where nothing needs it.
    line->text = CommandText({start.program});
    for (std::size_t i = 0; i < start.arguments.size(); ++i) {
        const bool quoted = std::find(start.quotedArguments.begin(), start.quotedArguments.end(),
                                      i) != start.quotedArguments.end();
        line->text += ' ';
        line->text += quoted ? QuotedWord(start.arguments[i]) : CommandText({start.arguments[i]});
    }
    const bool cut = std::any_of(words.begin(), words.end(), [](const std::string& word) {
        return word.find('\0') != std::string::npos;
    });
    if (start.program.empty() || start.program.find('"') != std::string::npos || cut ||
        IsBatchFile(start.program))
        return Error{errors::kInvalidArgument};
    return {};
}

}  // namespace platform
