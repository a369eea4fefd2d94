#include "app/tarnlight_app.h"

#include "platform/message_box.h"
#include "platform/resources.h"
#include "platform/socket_layer.h"
#include "platform/termination_signals.h"
#include "ui/resource_ids.h"
#include "ui/tarnlight_dlg.h"

CTarnlightApp::SocketLayerStart CTarnlightApp::DefaultSocketLayerStart() {
    return [] { return platform::StartSocketLayer().ok(); };
}

CTarnlightApp::CTarnlightApp(SocketLayerStart startSocketLayer, std::uint16_t discoveryPort)
    : startSocketLayer_(startSocketLayer), discoveryPort_(discoveryPort) {}

CTarnlightApp::~CTarnlightApp() = default;

bool CTarnlightApp::InitInstance() {
    // The list box and the IP address control need no registration here: the framework
    // builds every control kind itself.
    if (!startSocketLayer_()) {
        platform::ShowMessage(platform::LoadString(IDS_SOCKETS_INIT_FAILED));
        return false;
    }
    CTarnlightDlg dialog(discoveryPort_);
    platform::SetMainWindow(&dialog);
    // A request from the system to end runs the exit routine, as the close box does; once.
    bool closing = false;
    const platform::TerminationSignals signals([&] {
        if (closing) return;
        closing = true;
        dialog.Close();
    });
    dialog.DoModal();
    platform::SetMainWindow(nullptr);
    return false;
}
