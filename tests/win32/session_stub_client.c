/* Stands in for a client program (ssh.exe, mstsc.exe): appends the command line it was started
   with to <its own path>.log and ends. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

int main(void) {
    char log[MAX_PATH + 8];
    DWORD length = GetModuleFileNameA(NULL, log, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return 2;
    strcpy(log + length, ".log");
    FILE* out = fopen(log, "ab");
    if (!out) return 3;
    fprintf(out, "%s\n", GetCommandLineA());
    fclose(out);
    return 0;
}
