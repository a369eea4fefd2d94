// Any command line: the splitter and the client table never crash, no word of a mapped
// client ever carries a NUL (which would cut an argument short), and no word taken from the
// line reaches a client as an option.
#include "platform/posix/client_table.h"
#include "platform/posix/command_line_words.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    const auto words = platform::SplitCommandLine(line);
    platform::ClientCommand client;
    if (platform::MapToClient(words, &client) != 0) return 0;
    if (client.program.empty()) std::abort();
    for (const auto& arg : client.args) {
        if (arg.find('\0') != std::string::npos) std::abort();
        if (!arg.empty() && arg[0] == '-') std::abort();
    }
    return 0;
}
