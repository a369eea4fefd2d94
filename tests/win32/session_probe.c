/* Looks at the desktop for the keyboard session check: "clip" prints the clipboard's text,
   "focus" the class and text of the window that has the keyboard focus in the foreground thread. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

static int PrintClipboard(void) {
    /* Another program may hold the clipboard for a moment. */
    for (int attempt = 0; attempt < 50 && !OpenClipboard(NULL); ++attempt) Sleep(100);
    HANDLE data = GetClipboardData(CF_TEXT);
    const char* text = data ? (const char*)GlobalLock(data) : NULL;
    if (text) {
        printf("%s\n", text);
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text ? 0 : 1;
}

static int PrintFocus(void) {
    GUITHREADINFO info;
    memset(&info, 0, sizeof info);
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(0, &info) || !info.hwndFocus) return 1;
    char kind[64] = "", text[256] = "";
    GetClassNameA(info.hwndFocus, kind, sizeof kind);
    GetWindowTextA(info.hwndFocus, text, sizeof text);
    printf("%s:%s\n", kind, text);
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 2 && strcmp(argv[1], "clip") == 0) return PrintClipboard();
    if (argc == 2 && strcmp(argv[1], "focus") == 0) return PrintFocus();
    fprintf(stderr, "usage: session_probe clip|focus\n");
    return 2;
}
