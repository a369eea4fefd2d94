// Ten sites' boards through one broker into one window, all on loopback: a plain Mosquitto on
// a free port, ten real relays (tarnlight-listen --publish, each on a UDP port of its own), a
// thousand boards announced to each, and the window as the program assembles it, subscribed
// to the broker. Measures the time from the first announcement until a watching window lists
// all 10,000 boards, and from a new window's subscription until it lists the 10,000 the broker
// holds; with the peak memory (VmHWM) of the broker, of the relays and of this process. The
// broker keeps Mosquitto's defaults, its queue of 1,000 messages per client included.

#include "announcement_builder.h"
#include "board_window.h"
#include "broker/broker_boards.h"
#include "platform/datagram_sender.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kSites = 10;
constexpr int kBoardsPerSite = 1000;
constexpr int kBoards = kSites * kBoardsPerSite;
constexpr std::uint32_t kLoopback = 0x7F000001;

[[noreturn]] void Abort(const std::string& why) {
    std::fprintf(stderr, "bench_broker_window: %s\n", why.c_str());
    std::abort();
}

// A port the kernel says is free on 127.0.0.1; it stays free once the socket is closed.
std::uint16_t FreePort(int type) {
    const int fd = ::socket(AF_INET, type, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(kLoopback);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        Abort("no free port");
    ::close(fd);
    return ntohs(address.sin_port);
}

// The lines of /proc/net/udp or /proc/net/tcp whose local (or, with remote, peer) port is port,
// in the given socket state ("07" unbound UDP, "0A" listening, "01" established).
int SocketsOn(const char* table, std::uint16_t port, const char* state, bool remote) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);
    char wanted[8];
    std::snprintf(wanted, sizeof wanted, ":%04X", port);
    int count = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string slot, local, peer, st;
        fields >> slot >> local >> peer >> st;
        const std::string& end = remote ? peer : local;
        if (end.size() >= 5 && end.compare(end.size() - 5, 5, wanted) == 0 && st == state) ++count;
    }
    return count;
}

long PeakKiB(qint64 pid) {
    std::ifstream in("/proc/" + (pid ? std::to_string(pid) : std::string("self")) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

template <class Ready>
bool WaitFor(Ready ready, int ms) {
    QElapsedTimer guard;
    guard.start();
    while (!ready()) {
        if (guard.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// A plain broker on 127.0.0.1 alone: no TLS, anonymous, nothing kept on disk.
class Broker {
public:
    Broker() : port_(FreePort(SOCK_STREAM)) {
        const QString program = QStandardPaths::findExecutable("mosquitto", {"/usr/sbin", "/usr/local/sbin"});
        if (program.isEmpty()) Abort("mosquitto is not installed");
        const QString config = dir_.filePath("mosquitto.conf");
        std::ofstream out(config.toStdString());
        out << "listener " << port_ << " 127.0.0.1\nallow_anonymous true\npersistence false\n"
            << "log_dest stderr\n";
        out.close();
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(dir_.filePath("mosquitto.err"));
        process_.start(program, {"-c", config});
        if (!process_.waitForStarted() ||
            !WaitFor([this] { return SocketsOn("/proc/net/tcp", port_, "0A", false) > 0; }, 10000))
            Abort("the broker did not start");
    }
    ~Broker() {
        process_.terminate();
        process_.waitForFinished();
    }
    std::uint16_t port() const { return port_; }
    qint64 pid() const { return process_.processId(); }
    // Connections the broker holds.
    int clients() const { return SocketsOn("/proc/net/tcp", port_, "01", true); }
    // The boards the broker holds (retained), read by a client that lets them all in flight.
    long boardsHeld() const {
        QProcess sub;
        sub.start("mosquitto_sub", {"-h", "127.0.0.1", "-p", QString::number(port_), "-V", "5", "-q", "1",
                                    "-D", "connect", "receive-maximum", "65535", "-t", "tarnlight/+/+",
                                    "--retained-only", "-F", "%t", "-C", QString::number(kBoards), "-W", "2"});
        if (!sub.waitForFinished(10000)) return 0;
        return sub.readAllStandardOutput().count('\n');
    }

private:
    QTemporaryDir dir_;
    std::uint16_t port_;
    QProcess process_;
};

class Relay {
public:
    Relay(const Broker& broker, int site) : port_(FreePort(SOCK_DGRAM)) {
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
        process_.start(TARNLIGHT_LISTEN_PROGRAM,
                       {"--publish", QString("mqtt://127.0.0.1:%1").arg(broker.port()), "--site",
                        QString("site%1").arg(site), "--port", QString::number(port_)});
        if (!process_.waitForStarted()) Abort("a relay did not start");
    }
    ~Relay() {
        process_.terminate();
        process_.waitForFinished();
    }
    std::uint16_t port() const { return port_; }
    qint64 pid() const { return process_.processId(); }
    bool listening() const { return SocketsOn("/proc/net/udp", port_, "07", false) > 0; }

private:
    std::uint16_t port_;
    QProcess process_;
};

using Window = BoardWindow<>;

// The broker, the ten relays and the windows subscribed to it so far, all connected.
struct Sites {
    Sites() {
        for (int site = 1; site <= kSites; ++site) relays.push_back(std::make_unique<Relay>(broker, site));
    }
    std::unique_ptr<Window> OpenWindow() {
        broker::LinkOptions options;
        options.url.host = "127.0.0.1";
        options.url.port = broker.port();
        auto window = std::make_unique<Window>(std::make_unique<broker::BrokerBoards>(options), FreePort(SOCK_DGRAM));
        ++windows;
        const bool ready = WaitFor(
            [&] {
                for (const auto& relay : relays)
                    if (!relay->listening()) return false;
                return broker.clients() >= kSites + windows &&
                       window->remote->Status().state == discovery::RemoteStatus::State::Connected;
            },
            20000);
        if (!ready) Abort("the relays and the window did not all reach the broker");
        return window;
    }
    // Round by round, one board to each relay, with a turn of the window's loop between bursts
    // so that no relay's socket buffer overflows and the windows keep receiving as they would.
    void AnnounceAll() {
        platform::DatagramSender sender;
        if (!sender.Open(kLoopback)) Abort("no socket to announce from");
        constexpr int kRoundsPerBurst = 20;
        for (std::size_t i = 0; i < boards.size(); ++i) {
            for (const auto& relay : relays)
                (void)sender.SendTo(boards[i].data(), static_cast<int>(boards[i].size()), kLoopback,
                                    relay->port());
            if ((i + 1) % kRoundsPerBurst == 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        }
    }
    void Report(benchmark::State& state, const Window& window) const {
        long relayPeak = 0;
        for (const auto& relay : relays) relayPeak = std::max(relayPeak, PeakKiB(relay->pid()));
        state.counters["listed"] = window.shownRows();
        state.counters["held_by_broker"] = static_cast<double>(broker.boardsHeld());
        state.counters["broker_peak_MiB"] = static_cast<double>(PeakKiB(broker.pid())) / 1024.0;
        state.counters["relay_peak_MiB"] = static_cast<double>(relayPeak) / 1024.0;
        state.counters["process_peak_MiB"] = static_cast<double>(PeakKiB(0)) / 1024.0;
    }

    Broker broker;
    std::vector<std::unique_ptr<Relay>> relays;
    int windows = 0;
    const std::vector<std::vector<std::uint8_t>> boards = DistinctBoards(kBoardsPerSite, 0x0A000001u);
};

bool Lists(const Window& window, int ms) {
    return WaitFor([&] { return window.shownRows() >= kBoards; }, ms);
}

// Datagrams a busy machine lost on the way to a relay are announced again, as boards do.
template <class Done>
int AnnounceUntil(Sites& sites, Done done) {
    int rounds = 0;
    do {
        sites.AnnounceAll();
        ++rounds;
    } while (!done() && rounds < 3);
    return rounds;
}

// From the first announcement until the window that watches lists all 10,000 (or gives up).
void BM_BoardsReachAWatchingWindow(benchmark::State& state) {
    Sites sites;
    const auto window = sites.OpenWindow();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        state.counters["rounds"] = AnnounceUntil(sites, [&] { return Lists(*window, 5000); });
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
    sites.Report(state, *window);
}
BENCHMARK(BM_BoardsReachAWatchingWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// From a new window's subscription, once the broker holds all 10,000, until it lists them.
void BM_BoardsReachANewWindow(benchmark::State& state) {
    Sites sites;
    const auto held = [&] { return WaitFor([&] { return sites.broker.boardsHeld() >= kBoards; }, 5000); };
    state.counters["rounds"] = AnnounceUntil(sites, held);
    if (sites.broker.boardsHeld() < kBoards) Abort("the broker does not hold the 10,000 boards");
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const auto window = sites.OpenWindow();
        (void)Lists(*window, 15000);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        sites.Report(state, *window);
    }
}
BENCHMARK(BM_BoardsReachANewWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
