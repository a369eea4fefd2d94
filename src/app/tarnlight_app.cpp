#include "app/tarnlight_app.h"

#include "discovery/device_list.h"
#include "discovery/listener.h"
#include "platform/message_box.h"
#include "platform/socket_layer.h"
#include "platform/termination_signals.h"
#include "sessions/sessions.h"
#include "ui/main_presenter.h"
#include "ui/program_version.h"
#include "ui/views.h"

namespace app {

TarnlightApp::SocketLayerStart TarnlightApp::DefaultSocketLayerStart() {
    return [] { return platform::StartSocketLayer().ok(); };
}

TarnlightApp::TarnlightApp(SocketLayerStart startSocketLayer, std::uint16_t discoveryPort)
    : startSocketLayer_(startSocketLayer), discoveryPort_(discoveryPort) {}

TarnlightApp::~TarnlightApp() = default;

void TarnlightApp::Run() {
    if (!startSocketLayer_()) {
        platform::ShowMessage("Windows sockets initialization failed.");
        return;
    }
    // What the window's run leaves behind is the application's: the boards, the listener and
    // the sessions outlive the presenter and the view, in this order of going.
    discovery::DeviceList boards;
    discovery::Listener listener(boards, discoveryPort_);
    sessions::Sessions sessions;
    const std::unique_ptr<ui::UserNameView> userNameView = ui::CreateUserNameView();
    const std::unique_ptr<ui::UserActionsView> userActionsView = ui::CreateUserActionsView();
    ui::MainPresenter presenter({boards, listener, sessions, *userNameView, *userActionsView},
                                ui::ProgramVersionText());
    const std::unique_ptr<ui::MainView> view = ui::CreateMainView(presenter);
    presenter.Attach(*view);
    // A request from the system to end runs the exit routine, as the close box does, once:
    // whatever is open (a box, a dialog, a waited start) ends with the window.
    bool closing = false;
    const platform::TerminationSignals signals([&] {
        if (closing) return;
        closing = true;
        presenter.ExitAsked();
    });
    view->Run();
}

}  // namespace app
