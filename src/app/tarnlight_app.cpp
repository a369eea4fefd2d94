#include "app/tarnlight_app.h"

#include "app/broker_not_used.h"
#include "app/remote_source.h"
#include "discovery/device_list.h"
#include "discovery/listener.h"
#include "platform/message_box.h"
#include "platform/socket_layer.h"
#include "platform/termination_signals.h"
#include "sessions/sessions.h"
#include "ui/main_presenter.h"
#include "ui/program_version.h"
#include "ui/views.h"
#include "ui/window_settings.h"

#include <optional>

namespace app {

TarnlightApp::SocketLayerStart TarnlightApp::DefaultSocketLayerStart() {
    return [] { return platform::StartSocketLayer().ok(); };
}

TarnlightApp::TarnlightApp(SocketLayerStart startSocketLayer, std::uint16_t discoveryPort)
    : startSocketLayer_(startSocketLayer), discoveryPort_(discoveryPort) {}

TarnlightApp::~TarnlightApp() = default;

namespace {

// The boards of other sites, when a broker is set; a broker that cannot be used says why.
std::unique_ptr<discovery::RemoteBoardSource> RemoteSource(const std::string& commandLineUrl) {
    ui::BrokerSettings settings = ui::ReadBrokerSettings();
    if (!commandLineUrl.empty()) settings.url = commandLineUrl;
    if (settings.url.empty()) return nullptr;
    std::string why;
    std::unique_ptr<discovery::RemoteBoardSource> source = CreateRemoteSource(settings, why);
    if (!source) source = std::make_unique<BrokerNotUsed>(why);
    return source;
}

}  // namespace

void TarnlightApp::Run() {
    if (!startSocketLayer_()) {
        platform::ShowMessage("Windows sockets initialization failed.");
        return;
    }
    // A request from the system to end runs the exit routine, as the close box does, once:
    // whatever is open (a box, a dialog, a waited start) ends with the window. Taken over before
    // the port opens, so that one sent while the window is being made ends the program the
    // same way once its events flow; given back to the system when the window has gone.
    ui::MainPresenter* running = nullptr;
    bool closing = false;
    std::optional<platform::TerminationSignals> signals(std::in_place, [&] {
        if (closing) return;
        closing = true;
        if (running) running->ExitAsked();  // otherwise the window is not shown at all
    });
    // What the window's run leaves behind is the application's: the boards, the listener and
    // the sessions outlive the presenter and the view, in this order of going.
    discovery::DeviceList boards;
    discovery::Listener listener(boards, discoveryPort_);
    sessions::Sessions sessions;
    const std::unique_ptr<discovery::RemoteBoardSource> remote = RemoteSource(brokerUrl_);
    const std::unique_ptr<ui::UserNameView> userNameView = ui::CreateUserNameView();
    const std::unique_ptr<ui::UserActionsView> userActionsView = ui::CreateUserActionsView();
    const std::unique_ptr<ui::BoardNotesView> notesView = ui::CreateBoardNotesView();
    ui::MainPresenter presenter({boards, listener, sessions, *userNameView, *userActionsView,
                                 discovery::SystemClock(), remote.get(), notesView.get()},
                                ui::ProgramVersionText());
    const std::unique_ptr<ui::MainView> view = ui::CreateMainView(presenter);
    running = &presenter;  // a box that the window shows as it starts ends with it too
    presenter.Attach(*view);
    if (!closing) view->Run();
    signals.reset();
}

}  // namespace app
