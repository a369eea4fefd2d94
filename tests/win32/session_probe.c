/* Looks at the desktop for the keyboard session check: "clip" prints the clipboard's text,
   "focus" the class and text (as UTF-8) of the window that has the keyboard focus in the
   foreground thread, "type TEXT" puts the text into that window as typing would end. */
#include <windows.h>
#include <shellapi.h>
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

static HWND Focus(void) {
    GUITHREADINFO info;
    memset(&info, 0, sizeof info);
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(0, &info) ? info.hwndFocus : NULL;
}

static int PrintFocus(void) {
    HWND focus = Focus();
    if (!focus) return 1;
    char kind[64] = "", text[1024] = "";
    wchar_t wide[256] = L"";
    GetClassNameA(focus, kind, sizeof kind);
    /* Asked of the control: GetWindowText would give another process's edit field's caption. */
    SendMessageW(focus, WM_GETTEXT, 256, (LPARAM)wide);
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, sizeof text, NULL, NULL);
    printf("%s:%s\n", kind, text);
    return 0;
}

/* The text as given, wide: argv holds it in the code page, which may lack its letters. */
static int TypeIntoFocus(void) {
    HWND focus = Focus();
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!focus || !words || count != 3) return 1;
    SendMessageW(focus, WM_SETTEXT, 0, (LPARAM)words[2]);
    LocalFree(words);
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 2 && strcmp(argv[1], "clip") == 0) return PrintClipboard();
    if (argc == 2 && strcmp(argv[1], "focus") == 0) return PrintFocus();
    if (argc == 3 && strcmp(argv[1], "type") == 0) return TypeIntoFocus();
    fprintf(stderr, "usage: session_probe clip|focus|type TEXT\n");
    return 2;
}
