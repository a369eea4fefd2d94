#pragma once
// The application object: the framework calls Run once, after the windowing system is up;
// the program ends when it returns.

#include <string>

namespace platform {

class Application {
public:
    Application() = default;
    virtual ~Application() = default;
    virtual void Run() = 0;
};

// Sets up the windowing system and runs app.Run(). Returns the process exit code: 0, or
// non-zero (with a line on standard error) when no display can be opened.
int RunApplication(Application& app, int argc, char** argv);


// The executable's file name without its extension: the caption of every message box.
std::string ApplicationTitle();

}  // namespace platform
