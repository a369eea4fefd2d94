/*
 * Hands both waits to QTest, which processes Qt events meanwhile.
 */
#include "support/event_wait.h"

#include <QTest>

void HandleEventsFor(int ms) { QTest::qWait(ms); }

bool HandleEventsUntil(const std::function<bool()>& done, int ms) {
    return QTest::qWaitFor(done, ms);
}
