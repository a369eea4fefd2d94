#include "platform/application.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

namespace platform {

int RunApplication(Application& app, int /*argc*/, char** /*argv*/) {
    // The IP address control lives in the common controls, which must be registered first.
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_INTERNET_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    app.Run();
    return 0;
}

std::string ApplicationTitle() {
    // The executable's own file name, without its folder and extension.
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return "Tarnlight";
    std::string name(path, length);
    if (const auto slash = name.find_last_of("\\/"); slash != std::string::npos) name.erase(0, slash + 1);
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

}  // namespace platform
