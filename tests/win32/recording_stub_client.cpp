// A stand-in client for the session suites: appends one record to the file that
// TARNLIGHT_STUB_LOG names (its own name without ".exe", then its arguments as the C runtime
// split them, in the format of support/client_log.h) and contacts nothing.

#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    char log[MAX_PATH];
    if (GetEnvironmentVariableA("TARNLIGHT_STUB_LOG", log, MAX_PATH) == 0) return 2;
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string name = module;
    name = name.substr(name.find_last_of("\\/") + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) name.resize(name.size() - 4);
    std::string record = name;
    for (int i = 1; i < argc; ++i) record += '\x1f' + std::string(argv[i]);
    record += "\x1e\n";
    std::FILE* out = std::fopen(log, "ab");
    if (out == nullptr) return 3;
    std::fwrite(record.data(), 1, record.size(), out);  // one write: records never mix
    std::fclose(out);
    return 0;
}
