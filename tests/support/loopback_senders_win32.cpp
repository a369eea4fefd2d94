#include "support/loopback_senders.h"

#include <windows.h>

// Windows itself keeps them; Wine is known by the function its ntdll adds.
bool SendersKeepTheirLoopbackAddress() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll == nullptr || GetProcAddress(ntdll, "wine_get_version") == nullptr;
}
