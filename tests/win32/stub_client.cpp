// Writes the command line it was started with to the file named by TARNLIGHT_STUB_LOG.

#include <windows.h>

#include <cstdio>

int main() {
    char log[MAX_PATH];
    if (GetEnvironmentVariableA("TARNLIGHT_STUB_LOG", log, MAX_PATH) == 0) return 2;
    std::FILE* out = std::fopen(log, "wb");
    if (out == nullptr) return 3;
    std::fputs(GetCommandLineA(), out);
    std::fclose(out);
    return 0;
}
