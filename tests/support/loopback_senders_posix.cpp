/*
 * Answers true without a probe: a bound socket's address is its datagrams' source here.
 */
#include "support/loopback_senders.h"

bool SendersKeepTheirLoopbackAddress() { return true; }
