#include "app/tarnlight_app.h"

#include "platform/message_box.h"
#include "platform/resources.h"
#include "platform/socket_layer.h"
#include "platform/termination_signals.h"
#include "ui/resource_ids.h"
#include "ui/main_window.h"

namespace app {

TarnlightApp::SocketLayerStart TarnlightApp::DefaultSocketLayerStart() {
    return [] { return platform::StartSocketLayer().ok(); };
}

TarnlightApp::TarnlightApp(SocketLayerStart startSocketLayer, std::uint16_t discoveryPort)
    : startSocketLayer_(startSocketLayer), discoveryPort_(discoveryPort) {}

TarnlightApp::~TarnlightApp() = default;

void TarnlightApp::Run() {
    // The list box and the IP address control need no registration here: the framework
    // builds every control kind itself.
    if (!startSocketLayer_()) {
        platform::ShowMessage(platform::LoadText(ui::IDS_SOCKETS_INIT_FAILED));
        return;
    }
    ui::MainWindow dialog(discoveryPort_);
    platform::SetMainDialog(&dialog);
    // A request from the system to end runs the exit routine, as the close box does, once:
    // whatever is open (a box, a dialog, a waited start) ends with the window.
    bool closing = false;
    const platform::TerminationSignals signals([&] {
        if (closing) return;
        closing = true;
        dialog.Close();
    });
    // Its template is registered before the application runs; the result of the run (the
    // exit routine's 1) asks nothing more of the program.
    (void)dialog.RunModal();
    platform::SetMainDialog(nullptr);
}

}  // namespace app
