// Any command line: the splitter and the client table never crash, no word of a mapped
// client ever carries a NUL (which would cut an argument short), and no word taken from the
// line reaches a client as an option.
#include "platform/posix/client_table.h"
#include "platform/posix/command_line_words.h"

#include <cstdlib>
#include <string>

#include <stdlib.h>

// The Remote Desktop mapping reads the stored user-name hint: from an empty store of the
// fuzzer's own, never the real user's.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static char folder[] = "/tmp/fuzz_command_line.XXXXXX";
    if (!::mkdtemp(folder)) std::abort();
    for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "HOME"}) ::setenv(name, folder, 1);
    return 0;
}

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
