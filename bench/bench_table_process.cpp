// Tarnlight's window as a whole program beside the minimal dialog (minimal_board_dialog.cpp),
// both started as children on the offscreen platform, each with its own HOME and TMPDIR, both
// shown at 1280x800, both fed the same announcements over loopback in the same run:
//   - peak memory (VmHWM) with 10,000 boards listed, and what each board added to it;
//   - processor time of the whole process over 20 s of 300 boards announcing every 2 s;
//   - wake-ups a minute of all its threads, left alone with 300 boards listed.
// Tarnlight listens on port 4242, so run this in a network namespace of its own:
//   unshare -n bash -c 'ip link set lo up; build-bench/bench/bench_table_process'

#include "announcement_builder.h"
#include "platform/datagram_sender.h"
#include "process_status.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QTemporaryDir>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::uint32_t kLoopback = 0x7F000001;
constexpr std::uint16_t kTarnlightPort = 4242;
constexpr std::uint16_t kMinimalPort = 4243;
// The boards' address texts: 127.1.0.1 on, so nothing ever goes beyond loopback.
constexpr std::uint32_t kFirstBoard = 0x7F010001;

bool Listening(std::uint16_t port) {
    std::ifstream udp("/proc/net/udp");
    char wanted[8];
    std::snprintf(wanted, sizeof wanted, ":%04X", port);
    std::string line;
    while (std::getline(udp, line)) {
        std::istringstream fields(line);  // " 8643: 00000000:1092 00000000:0000 07 ..."
        std::string slot, local;
        if (fields >> slot >> local && local.ends_with(wanted)) return true;
    }
    return false;
}

// One program under measurement, in a home of its own.
class Child {
public:
    Child(const QString& program, const QStringList& arguments, std::uint16_t port) : port_(port) {
        if (!home_.isValid()) std::abort();
        std::filesystem::create_directories(home_.path().toStdString() + "/.config/tarnlight");
        std::ofstream(home_.path().toStdString() + "/.config/tarnlight/settings.ini")
            << "[tarnlight]\nWindowSize=1280x800\n";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home_.path());
        env.insert("TMPDIR", home_.path());
        env.insert("XDG_RUNTIME_DIR", home_.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("XDG_CONFIG_HOME");
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(program, arguments);
        if (!process_.waitForStarted()) {
            std::fprintf(stderr, "cannot start %s\n", qPrintable(program));
            std::abort();
        }
    }
    ~Child() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(10000)) process_.kill();
        process_.waitForFinished();
    }
    std::uint16_t port() const { return port_; }
    std::string status() const { return "/proc/" + std::to_string(process_.processId()) + "/status"; }
    long long peakKiB() const { return ProcessStatusNumber("VmHWM", status().c_str()); }
    long long residentKiB() const { return ProcessStatusNumber("VmRSS", status().c_str()); }
    // All threads' processor time so far.
    double cpuMs() const {
        clockid_t clock;
        timespec now{};
        if (clock_getcpuclockid(static_cast<pid_t>(process_.processId()), &clock) != 0 ||
            clock_gettime(clock, &now) != 0)
            return 0;
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    }
    // Each thread's waits that ended so far, each a wake-up, by thread id.
    std::map<std::string, long long> wakeUps() const {
        std::map<std::string, long long> counts;
        const std::string tasks = "/proc/" + std::to_string(process_.processId()) + "/task";
        std::error_code gone;
        for (const auto& task : std::filesystem::directory_iterator(tasks, gone)) {
            const std::string status = task.path().string() + "/status";
            const long long count = ProcessStatusNumber("voluntary_ctxt_switches", status.c_str());
            if (count >= 0) counts[task.path().filename().string()] = count;
        }
        return counts;
    }
    std::string mainThread() const { return std::to_string(process_.processId()); }
    // Ends the program; what it printed on the way out.
    std::string end() {
        process_.terminate();
        process_.waitForFinished(10000);
        return process_.readAllStandardOutput().trimmed().toStdString();
    }

private:
    std::uint16_t port_;
    QTemporaryDir home_;
    QProcess process_;
};

struct Programs {
    Programs()
        : tarnlight(QStringLiteral(TARNLIGHT_PROGRAM), {}, kTarnlightPort),
          minimal(QStringLiteral(TARNLIGHT_MINIMAL_DIALOG),
                  {QString::number(kMinimalPort), "1280", "800"}, kMinimalPort) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!(Listening(kTarnlightPort) && Listening(kMinimalPort))) {
            if (std::chrono::steady_clock::now() > deadline) {
                std::fprintf(stderr, "a program did not listen; is port 4242 or 4243 taken?\n");
                std::abort();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Both windows shown and painted.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        if (!sender.Open(kLoopback)) std::abort();
    }
    void send(const std::vector<std::uint8_t>& datagram) {
        for (const Child* child : {&tarnlight, &minimal})
            (void)sender.SendTo(datagram.data(), static_cast<int>(datagram.size()), kLoopback, child->port());
    }
    // Every board once, a hundred at a time, slow enough that no socket drops one.
    void announceAll(const std::vector<std::vector<std::uint8_t>>& boards) {
        for (std::size_t i = 0; i < boards.size(); ++i) {
            send(boards[i]);
            if (i % 100 == 99) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // How many rows the minimal dialog held: the boards that arrived.
    int minimalRows() {
        const std::string said = minimal.end();
        return said.starts_with("rows ") ? std::atoi(said.c_str() + 5) : -1;
    }

    Child tarnlight;
    Child minimal;
    platform::DatagramSender sender;
};

void BM_PeakMemoryWith10000Boards(benchmark::State& state) {
    const auto boards = DistinctBoards(10000, kFirstBoard);
    for (auto _ : state) {
        Programs programs;
        const long long tarnlightBefore = programs.tarnlight.peakKiB();
        const long long minimalBefore = programs.minimal.peakKiB();
        programs.announceAll(boards);
        std::this_thread::sleep_for(std::chrono::seconds(3));
        const long long tarnlightPeak = programs.tarnlight.peakKiB();
        const long long minimalPeak = programs.minimal.peakKiB();
        state.counters["tarnlight_peak_KiB"] = static_cast<double>(tarnlightPeak);
        state.counters["minimal_peak_KiB"] = static_cast<double>(minimalPeak);
        // Beside the peak, what stays: how much of the peak was passing.
        state.counters["tarnlight_resident_KiB"] = static_cast<double>(programs.tarnlight.residentKiB());
        state.counters["minimal_resident_KiB"] = static_cast<double>(programs.minimal.residentKiB());
        const auto perBoard = [](long long kib) { return static_cast<double>(kib) * 1024.0 / 10000; };
        state.counters["tarnlight_B_per_board"] = perBoard(tarnlightPeak - tarnlightBefore);
        state.counters["minimal_B_per_board"] = perBoard(minimalPeak - minimalBefore);
        state.counters["minimal_rows"] = programs.minimalRows();
    }
}
BENCHMARK(BM_PeakMemoryWith10000Boards)->Unit(benchmark::kMillisecond)->Iterations(1);

// 300 boards listed, then each announcing every 2 s, one datagram every 2 s / 300, for 20 s.
void BM_CpuOf300BoardsEvery2s(benchmark::State& state) {
    constexpr int kBoards = 300;
    constexpr int kRounds = 10;
    const auto boards = DistinctBoards(kBoards, kFirstBoard);
    for (auto _ : state) {
        Programs programs;
        programs.announceAll(boards);
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const double tarnlightStart = programs.tarnlight.cpuMs();
        const double minimalStart = programs.minimal.cpuMs();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBoards * kRounds; ++i) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(2000000LL * i / kBoards));
            programs.send(boards[static_cast<std::size_t>(i % kBoards)]);
        }
        std::this_thread::sleep_until(start + std::chrono::seconds(2 * kRounds));
        const double tarnlightMs = programs.tarnlight.cpuMs() - tarnlightStart;
        const double minimalMs = programs.minimal.cpuMs() - minimalStart;
        state.counters["tarnlight_cpu_ms"] = tarnlightMs;
        state.counters["minimal_cpu_ms"] = minimalMs;
        state.counters["ratio"] = minimalMs > 0 ? tarnlightMs / minimalMs : 0;
        state.counters["minimal_rows"] = programs.minimalRows();
    }
}
BENCHMARK(BM_CpuOf300BoardsEvery2s)->Unit(benchmark::kMillisecond)->Iterations(1);

// The wake-ups of a program's threads over a span, the threads looked at every second: a
// thread ending within it (a pool's idle one) takes only its last second's with it.
class WakeUpCount {
public:
    explicit WakeUpCount(const Child& child) : child_(child), first_(child.wakeUps()), last_(first_) {}
    void look() {
        for (const auto& [thread, count] : child_.wakeUps()) last_[thread] = count;
    }
    long long all() const {
        long long sum = 0;
        for (const auto& [thread, count] : last_)
            sum += count - (first_.contains(thread) ? first_.at(thread) : 0);
        return sum;
    }
    long long mainThread() const { return last_.at(child_.mainThread()) - first_.at(child_.mainThread()); }

private:
    const Child& child_;
    std::map<std::string, long long> first_;
    std::map<std::string, long long> last_;
};

// Left alone for 30 s with 300 boards listed (none goes silent within the span): the wake-ups
// a minute of all threads, and of the thread that runs the window.
void BM_IdleWakeUps(benchmark::State& state) {
    constexpr int kIdleSeconds = 30;
    const auto boards = DistinctBoards(300, kFirstBoard);
    for (auto _ : state) {
        Programs programs;
        programs.announceAll(boards);
        std::this_thread::sleep_for(std::chrono::seconds(2));
        WakeUpCount tarnlight(programs.tarnlight);
        WakeUpCount minimal(programs.minimal);
        for (int second = 0; second < kIdleSeconds; ++second) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            tarnlight.look();
            minimal.look();
        }
        const auto aMinute = [](long long count) { return static_cast<double>(count) * 60 / kIdleSeconds; };
        state.counters["tarnlight_wakeups_a_minute"] = aMinute(tarnlight.all());
        state.counters["tarnlight_ui_thread_wakeups_a_minute"] = aMinute(tarnlight.mainThread());
        state.counters["minimal_wakeups_a_minute"] = aMinute(minimal.all());
        state.counters["minimal_ui_thread_wakeups_a_minute"] = aMinute(minimal.mainThread());
    }
}
BENCHMARK(BM_IdleWakeUps)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
