#pragma once
// The application object: starts the socket layer, then owns what the main window works on
// (the device list, the listener, the sessions) and runs the window. The program ends when
// Run returns.

#include "platform/application.h"

#include <cstdint>
#include <string>
#include <utility>

namespace app {

class TarnlightApp : public platform::Application {
public:
    using SocketLayerStart = bool (*)();

    // The socket layer's start and the announcements' port are parameters so that tests can
    // run the start-up without the real network layer or the fixed port.
    explicit TarnlightApp(SocketLayerStart startSocketLayer = DefaultSocketLayerStart(),
                           std::uint16_t discoveryPort = 4242);
    ~TarnlightApp() override;

    // The broker's URL from the command line, in place of the setting's; empty: the setting's.
    void UseBroker(std::string url) { brokerUrl_ = std::move(url); }

    // Shows the failure message and returns when the socket layer does not start; otherwise
    // runs the main window, which SIGTERM, SIGINT and SIGHUP end through its exit routine.
    void Run() override;

private:
    static SocketLayerStart DefaultSocketLayerStart();
    SocketLayerStart startSocketLayer_;
    std::uint16_t discoveryPort_;
    std::string brokerUrl_;
};

}  // namespace app
