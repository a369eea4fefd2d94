// The window as the program assembles it, subscribed to the broker as the program would be
// with --broker URL and the user's settings (its login file and CA file), for broker_sites.sh.
// Five times a second it writes what the window shows to a file, replaced as a whole so that
// a reader never sees half:
//     row<TAB>host name<TAB>address<TAB>site<TAB>greyed|normal     one line per row
//     remote<TAB>Off|Connecting|Connected|Down<TAB>messages dropped
//     status<TAB>the status line
// Usage: broker_board_rows BROKER_URL FILE      (runs until it is ended)

#include "app/remote_source.h"
#include "ui/qt/board_list_model_qt.h"
#include "board_window.h"
#include "ui/window_settings.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

const char* StateName(discovery::RemoteStatus::State state) {
    switch (state) {
    case discovery::RemoteStatus::State::Off: return "Off";
    case discovery::RemoteStatus::State::Connecting: return "Connecting";
    case discovery::RemoteStatus::State::Connected: return "Connected";
    case discovery::RemoteStatus::State::Down: return "Down";
    }
    return "?";
}

QString Cell(const QAbstractItemModel& model, int row, ui::BoardColumn column) {
    return model.index(row, static_cast<int>(column)).data().toString().replace('\t', ' ');
}

QByteArray Shown(BoardWindow<>& window) {
    const QAbstractItemModel& model = *window.view.boardList()->model();
    QByteArray text;
    for (int row = 0; row < model.rowCount(); ++row) {
        const bool greyed = model.index(row, 0).data(ui::qt::BoardListModel::GreyedRole).toBool();
        text += QString("row\t%1\t%2\t%3\t%4\n")
                    .arg(Cell(model, row, ui::BoardColumn::HostName),
                         Cell(model, row, ui::BoardColumn::Address),
                         Cell(model, row, ui::BoardColumn::Site), greyed ? "greyed" : "normal")
                    .toUtf8();
    }
    const discovery::RemoteStatus status = window.remote->Status();
    text += QString("remote\t%1\t%2\n").arg(StateName(status.state)).arg(status.dropped).toUtf8();
    const auto* line = qobject_cast<QLabel*>(window.view.control(ui::ControlPart::Status));
    text += "status\t" + (line ? line->text().toUtf8() : QByteArray("?")) + "\n";
    return text;
}

void Write(const QString& path, const QByteArray& text) {
    QFile file(path + ".new");
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) std::exit(1);
    file.close();
    QFile::remove(path);
    QFile::rename(path + ".new", path);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: broker_board_rows BROKER_URL FILE\n");
        return 2;
    }
    ui::BrokerSettings settings = ui::ReadBrokerSettings();
    settings.url = argv[1];
    std::string why;
    auto remote = app::CreateRemoteSource(settings, why);
    if (!remote) {
        std::fprintf(stderr, "broker_board_rows: %s\n", why.c_str());
        return 2;
    }
    BoardWindow<> window(std::move(remote), 4242);
    const QString path = QString::fromLocal8Bit(argv[2]);
    QTimer every;
    QObject::connect(&every, &QTimer::timeout, [&] { Write(path, Shown(window)); });
    every.start(200);
    return app.exec();
}
