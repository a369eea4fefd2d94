#pragma once
// Whether a datagram sent from a socket bound to another loopback address (127.0.0.5) arrives
// with that address as its source. Wine binds a Windows program's UDP sockets to the
// interface instead, so there every loopback datagram comes from 127.0.0.1.

bool SendersKeepTheirLoopbackAddress();
