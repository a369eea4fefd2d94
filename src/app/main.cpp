// Tarnlight: lists the boards that announce themselves on the local network and starts
// remote sessions to them.

#include "app/command_line.h"
#include "app/tarnlight_app.h"
#include "ui/resources.h"

int main(int argc, char** argv) {
    if (const auto status = AnswerCommandLine({argv + 1, argv + argc})) return *status;
    RegisterResources();
    static CTarnlightApp app;
    return platform::RunApplication(app, argc, argv);
}
