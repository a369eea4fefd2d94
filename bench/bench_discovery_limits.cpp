// How much the listener takes in without losing a board, beside a bare recvfrom loop measured
// in the same run on the same machine (loopback only):
//   - burst: the largest number of new boards sent back to back, as fast as the kernel takes
//     them, that are all listed (at most the list's limit). Also while the window is busy
//     (nothing read until the burst is over), against a socket with the system's default
//     buffer that nobody reads, as the listener's socket was before.
//   - paced rate: the highest steady rate of new boards (one every 1/rate s) with none lost.
// The listener runs as in the program: a real Listener, a DeviceList, the presenter and the
// shown Qt view on the user-interface thread. The bare loop reads in a thread of its own and only counts.

#include "announcement_builder.h"
#include "discovery/listener.h"
#include "board_window.h"
#include "platform/datagram_sender.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace {

constexpr std::uint32_t kLoopback = 0x7F000001;
constexpr int kMaxBurst = discovery::DeviceList::kMaxDevices;  // the list takes no more
// As many as the list takes. A large receive buffer (net.core.rmem_max) holds a share of them,
// which flatters both sides alike; the rate is reported with the buffer alongside.
constexpr int kPacedBoards = kMaxBurst;

const std::vector<std::vector<std::uint8_t>>& Boards() {
    static const auto boards = DistinctBoards(kMaxBurst, 0x0A000001u);
    return boards;
}

// Sends the first n boards; rate 0: back to back, else one every 1/rate s (busy-waiting).
// Returns the rate reached (the sender may not keep up with the one asked for).
double Send(int n, double rate, std::uint16_t port) {
    platform::DatagramSender sender;
    if (!sender.Open(kLoopback)) return 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        if (rate > 0) {
            const auto due = start + std::chrono::nanoseconds(static_cast<long long>(1e9 * i / rate));
            while (std::chrono::steady_clock::now() < due) {}
        }
        const auto& d = Boards()[static_cast<std::size_t>(i)];
        (void)sender.SendTo(d.data(), static_cast<int>(d.size()), kLoopback, port);  // loss is what is counted
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count() > 0 ? n / took.count() : 0;
}

// One side under measurement: reset, then pump while boards arrive, then count.
class Receiver {
public:
    virtual ~Receiver() = default;
    virtual std::uint16_t port() const = 0;
    virtual void reset() = 0;
    virtual int received() const = 0;
    virtual void pump(int ms) = 0;  // lets the receiver work for about ms
};

class ListenerReceiver final : public Receiver {
public:
    ListenerReceiver() {
        for (std::uint16_t p = 47000; p < 48000 && !ui_; ++p) {
            auto candidate = std::make_unique<BoardWindow<>>(p);
            if (candidate->listener.IsOpen()) ui_ = std::move(candidate);
        }
    }
    std::uint16_t port() const override { return ui_ ? ui_->listener.Status().port : 0; }
    int bufferBytes() const {
        if (!ui_) return 0;
        const platform::Result<int> bytes = ui_->listener.ReceiveBufferBytes();
        return bytes.ok() ? bytes.value() : 0;
    }
    void reset() override { ui_->presenter.ClearAsked(); }  // as Clear does
    int received() const override { return ui_->boards.Count(); }
    void pump(int ms) override {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
    }

private:
    std::unique_ptr<BoardWindow<>> ui_;
};

// recvfrom in a loop, in a thread of its own, on a socket with the listener's buffer (the
// largest the system allows) or the system's default one.
class BareLoop final : public Receiver {
public:
    explicit BareLoop(bool reading = true, bool largestBuffer = true) : reading_(reading) {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        const int largest = INT_MAX / 2;
        if (largestBuffer) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &largest, sizeof largest);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(kLoopback);
        socklen_t length = sizeof a;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length);
        port_ = ntohs(a.sin_port);
        timeval wait{0, 20000};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        thread_ = std::thread([this] { Loop(); });
    }
    ~BareLoop() override {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    std::uint16_t port() const override { return port_; }
    void reset() override {
        drain();
        count_ = 0;
    }
    int received() const override { return count_.load(); }
    void pump(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    // Reads what waits now (for the case where nothing was read during the burst).
    void drain() {
        char buffer[2048];
        while (::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT) >= 0) ++count_;
    }

private:
    void Loop() {
        char buffer[2048];
        while (!stop_) {
            if (!reading_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            if (::recvfrom(fd_, buffer, sizeof buffer, 0, nullptr, nullptr) >= 0) ++count_;
        }
    }
    int fd_ = -1;
    std::uint16_t port_ = 0;
    bool reading_;
    std::atomic<bool> stop_{false};
    std::atomic<int> count_{0};
    std::thread thread_;
};

// Sends n boards at the rate while the receiver works; true when every one arrived. With
// busyDuringSend the user-interface thread does nothing until the last one is sent.
bool Trial(Receiver& receiver, int n, double rate, bool busyDuringSend = false, double* reached = nullptr) {
    receiver.reset();
    std::atomic<bool> sent{false};
    double sentRate = 0;
    std::thread sender([&] {
        sentRate = Send(n, rate, receiver.port());
        sent = true;
    });
    if (!busyDuringSend)
        while (!sent) receiver.pump(1);
    sender.join();
    // Until everything has arrived, or nothing more comes for a while.
    int last = -1;
    while (receiver.received() < n && receiver.received() != last) {
        last = receiver.received();
        receiver.pump(100);
    }
    if (reached) *reached = sentRate;
    return receiver.received() == n;
}

// The largest n in [1, limit] for which passes(n) holds, assuming it holds below a failure.
int LargestPassing(int limit, const std::function<bool(int)>& passes) {
    int good = 0, bad = limit + 1;
    for (int n = 64; n <= limit; n *= 2) {
        if (!passes(n)) {
            bad = n;
            break;
        }
        good = n;
    }
    if (bad == limit + 1 && good < limit) {
        if (passes(limit)) return limit;
        bad = limit;
    }
    while (bad - good > std::max(4, good / 50)) {
        const int mid = (good + bad) / 2;
        (passes(mid) ? good : bad) = mid;
    }
    return good;
}

// The highest rate (boards/s) reached with none lost: asked rates go up until one loses
// boards, then bisect to within 3%. What counts is the rate the sender reached.
double HighestRate(Receiver& receiver) {
    double best = 0;
    // Two tries: a rate passes when either loses nothing (the machine is shared).
    const auto passes = [&](double rate) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            double reached = 0;
            if (Trial(receiver, kPacedBoards, rate, false, &reached)) {
                best = std::max(best, reached);
                return true;
            }
        }
        return false;
    };
    double good = 0, bad = 0;
    for (double rate = 5000; rate <= 4e6; rate *= 2) {
        if (!passes(rate)) {
            bad = rate;
            break;
        }
        good = rate;
    }
    if (bad == 0) return best;
    while (bad - good > good * 0.03) {
        const double mid = (good + bad) / 2;
        (passes(mid) ? good : bad) = mid;
    }
    return best;
}

void BM_BurstAbsorbed(benchmark::State& state) {
    for (auto _ : state) {
        ListenerReceiver listener;
        BareLoop bare;
        ListenerReceiver busy;  // its own socket: fresh buffer
        BareLoop unread(false, false);  // the listener's socket as it was: default buffer
        const auto burst = [](Receiver& r, bool busyDuringSend) {
            return LargestPassing(kMaxBurst, [&](int n) { return Trial(r, n, 0, busyDuringSend); });
        };
        const int live = burst(listener, false);
        const int liveBare = burst(bare, false);
        const int whileBusy = burst(busy, true);
        const int defaultBuffer = LargestPassing(kMaxBurst, [&](int n) {
            unread.reset();
            (void)Send(n, 0, unread.port());
            unread.drain();
            return unread.received() == n;
        });
        state.counters["listener"] = live;
        state.counters["bare_loop"] = liveBare;
        state.counters["listener_busy"] = whileBusy;
        state.counters["default_buf_unread"] = defaultBuffer;
        state.counters["busy_vs_default"] = defaultBuffer ? static_cast<double>(whileBusy) / defaultBuffer : 0;
    }
}
BENCHMARK(BM_BurstAbsorbed)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PacedRate(benchmark::State& state) {
    for (auto _ : state) {
        ListenerReceiver listener;
        BareLoop bare;
        const double listenerRate = HighestRate(listener);
        const double bareRate = HighestRate(bare);
        state.counters["listener_per_s"] = listenerRate;
        state.counters["bare_loop_per_s"] = bareRate;
        state.counters["ratio"] = bareRate > 0 ? listenerRate / bareRate : 0;
        state.counters["rcvbuf_B"] = listener.bufferBytes();
    }
}
BENCHMARK(BM_PacedRate)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
