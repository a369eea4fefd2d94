// Tarnlight: lists the boards that announce themselves on the local network and starts
// remote sessions to them.

#include "app/command_line.h"
#include "app/tarnlight_app.h"

int main(int argc, char** argv) {
    app::Options options;
    if (const auto status = app::AnswerCommandLine({argv + 1, argv + argc}, options)) return *status;
    static app::TarnlightApp application;
    application.UseBroker(options.broker);
    return platform::RunApplication(application, argc, argv);
}
