// Tarnlight: lists the boards that announce themselves on the local network and starts
// remote sessions to them.

#include "app/tarnlight_app.h"
#include "ui/resources.h"

int main(int argc, char** argv) {
    RegisterResources();
    static CTarnlightApp app;
    return platform::RunApplication(app, argc, argv);
}
