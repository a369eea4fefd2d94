#pragma once
// Boards heard again at a steady pace: each benchmark iteration is a round of 2 s in which
// step(i) runs for i = 0 .. count-1, each at its share of the round, the event loop running (and
// the window painting) between them. What counts is the thread's processor time a step, the
// waits included, so the loop's own cost counts on every side of a comparison.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <benchmark/benchmark.h>

#include <ctime>

// The thread's processor time: on a machine shared with other work the wall clock also counts
// the waits for a processor, which this does not.
inline double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The thread's processor time a step in microseconds, over all iterations.
template <typename Step>
double CpuUsPerStepInPacedRounds(benchmark::State& state, int count, Step step) {
    constexpr qint64 kRoundMs = 2000;
    double cpuMs = 0;
    for (auto _ : state) {
        const double cpuStart = ThreadCpuMs();
        QElapsedTimer round;
        round.start();
        for (int i = 0; i < count; ++i) {
            step(i);
            const qint64 left = kRoundMs * (i + 1) / count - round.elapsed();
            if (left > 0)
                QTest::qWait(static_cast<int>(left));
            else
                QCoreApplication::processEvents();
        }
        cpuMs += ThreadCpuMs() - cpuStart;
    }
    return cpuMs * 1e3 / static_cast<double>(state.iterations() * count);
}
