#pragma once
// The main window as the program puts it together, for the benchmarks: the device list, a
// listener (of the benchmark's kind) on the port, the sessions, the presenter and the Qt view,
// shown, and the boards of other sites where a source of them (a broker) is given. Attaching
// the presenter starts the listener and the remote source.

#include "discovery/device_list.h"
#include "discovery/remote_board.h"
#include "sessions/sessions.h"
#include "ui/main_presenter.h"
#include "ui/qt/board_list_qt.h"
#include "ui/qt/main_window_qt.h"
#include "ui/views.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

template <class Listener = discovery::Listener>
struct BoardWindow {
    template <class... Extra>
    explicit BoardWindow(std::uint16_t port, Extra&&... extra)
        : BoardWindow(std::unique_ptr<discovery::RemoteBoardSource>(), port, std::forward<Extra>(extra)...) {}
    template <class... Extra>
    BoardWindow(std::unique_ptr<discovery::RemoteBoardSource> remoteSource, std::uint16_t port,
                Extra&&... extra)
        : remote(std::move(remoteSource)),
          listener(boards, port, std::forward<Extra>(extra)...),
          userNameView(ui::CreateUserNameView()),
          userActionsView(ui::CreateUserActionsView()),
          presenter({boards, listener, sessions, *userNameView, *userActionsView,
                     discovery::SystemClock(), remote.get()},
                    "bench"),
          view(presenter) {
        presenter.Attach(view);
        view.show();
    }
    int shownRows() const { return view.boardList()->model()->rowCount(); }

    std::unique_ptr<discovery::RemoteBoardSource> remote;
    discovery::DeviceList boards;
    Listener listener;
    sessions::Sessions sessions;
    std::unique_ptr<ui::UserNameView> userNameView;
    std::unique_ptr<ui::UserActionsView> userActionsView;
    ui::MainPresenter presenter;
    ui::qt::MainWindowQt view;
};

inline discovery::DeviceRecord BenchRecord(std::uint32_t address) {
    discovery::DeviceRecord r;
    std::memset(&r, 0, sizeof r);
    r.ipAddress = address;
    const std::string ident = "board-" + std::to_string((address * 2654435761u) % 100000);
    std::strncpy(r.ident, ident.c_str(), sizeof r.ident - 1);
    return r;
}
