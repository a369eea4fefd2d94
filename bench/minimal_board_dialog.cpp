// The yardstick for the board table: the plainest Qt program doing the list's basic job. Its
// own UDP socket, each announcement decoded into a row of seven texts (a new board appended, a
// known one given its new last-heard time), a QAbstractTableModel over those rows and a sorted
// QTreeView over it through a QSortFilterProxyModel, sorted by host name as Tarnlight starts.
//   minimal_board_dialog PORT WIDTH HEIGHT
// Prints the rows it holds when it is asked to end (SIGTERM), so a benchmark sees that every
// board arrived.

#include "discovery/announcement.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHash>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QSocketNotifier>
#include <QSortFilterProxyModel>
#include <QTime>
#include <QTreeView>
#include <QUdpSocket>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kColumns = 7;

QString FieldText(const char* field, std::size_t size) {
    return QString::fromUtf8(field, static_cast<qsizetype>(strnlen(field, size)));
}

class BoardTable final : public QAbstractTableModel {
public:
    void heard(const QByteArray& datagram, std::uint32_t sender) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(datagram.constData());
        const int length = static_cast<int>(datagram.size());
        const std::uint32_t address = discovery::DecodeAnnouncementAddress(bytes, length, sender);
        const QString now = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
        const auto found = rowOf_.constFind(address);
        if (found != rowOf_.cend()) {
            rows_[static_cast<std::size_t>(*found)][5] = now;
            emit dataChanged(index(*found, 5), index(*found, 5));
            return;
        }
        const discovery::DeviceRecord record = discovery::DecodeAnnouncement(bytes, length, address);
        const int row = static_cast<int>(rows_.size());
        beginInsertRows({}, row, row);
        rows_.push_back({FieldText(record.ident, sizeof record.ident),
                         QString::fromStdString(discovery::FormatDottedAddress(address)),
                         QString::fromStdString(discovery::FormatMacText(record)),
                         FieldText(record.deviceInfo, sizeof record.deviceInfo),
                         FieldText(record.deviceName, sizeof record.deviceName), now, QString()});
        rowOf_.insert(address, row);
        endInsertRows();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kColumns; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        return rows_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        static const char* const titles[kColumns] = {"Host name", "Address", "MAC address", "Info",
                                                     "Name", "Last heard", "State"};
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        return QString::fromLatin1(titles[section]);
    }

private:
    std::vector<std::array<QString, kColumns>> rows_;
    QHash<std::uint32_t, int> rowOf_;
};

int endPipe[2];

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: minimal_board_dialog PORT WIDTH HEIGHT\n");
        return 2;
    }
    BoardTable table;
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&table);
    sorted.setSortCaseSensitivity(Qt::CaseInsensitive);
    QTreeView view;
    view.setRootIsDecorated(false);
    view.setUniformRowHeights(true);
    view.setModel(&sorted);
    view.setSortingEnabled(true);
    view.sortByColumn(0, Qt::AscendingOrder);
    view.resize(std::atoi(argv[2]), std::atoi(argv[3]));
    view.show();

    QUdpSocket socket;
    if (!socket.bind(QHostAddress::AnyIPv4, static_cast<quint16>(std::atoi(argv[1])))) return 1;
    QObject::connect(&socket, &QUdpSocket::readyRead, [&] {
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = socket.receiveDatagram(discovery::kAnnouncementBufferSize);
            table.heard(datagram.data(), datagram.senderAddress().toIPv4Address());
        }
    });

    // SIGTERM ends the loop through a pipe, the one thing a handler may do.
    if (pipe(endPipe) != 0) return 1;
    std::signal(SIGTERM, [](int) { (void)!write(endPipe[1], "x", 1); });
    QSocketNotifier ending(endPipe[0], QSocketNotifier::Read);
    QObject::connect(&ending, &QSocketNotifier::activated, &app, &QApplication::quit);
    const int status = QApplication::exec();
    std::printf("rows %d\n", table.rowCount());
    return status;
}
