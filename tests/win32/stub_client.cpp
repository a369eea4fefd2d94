// Writes the command line it was started with, and the start-up information it got, to the
// file named by TARNLIGHT_STUB_LOG: line one the command line, line two the window settings,
// line three the console title.

#include <windows.h>

#include <cstdio>

int main() {
    char log[MAX_PATH];
    if (GetEnvironmentVariableA("TARNLIGHT_STUB_LOG", log, MAX_PATH) == 0) return 2;
    STARTUPINFOA info{};
    info.cb = sizeof info;
    GetStartupInfoA(&info);
    std::FILE* out = std::fopen(log, "wb");
    if (out == nullptr) return 3;
    std::fprintf(out, "%s\nflags=%lu x=%lu y=%lu show=%u", GetCommandLineA(), info.dwFlags,
                 info.dwX, info.dwY, static_cast<unsigned>(info.wShowWindow));
    if (info.dwFlags & STARTF_USESIZE) std::fprintf(out, " size=%lux%lu", info.dwXSize, info.dwYSize);
    std::fprintf(out, "\n%s", info.lpTitle != nullptr ? info.lpTitle : "");
    std::fclose(out);
    return 0;
}
