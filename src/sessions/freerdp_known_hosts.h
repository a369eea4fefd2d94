#pragma once
// FreeRDP 2's file of the certificates it trusts, known_hosts2 in its folder of the user's
// configuration: one line per server, "host port fingerprint subject issuer", the subject and
// issuer in base64, the host in lower case (measured: FreeRDP 2.11 given /v:DEV1 stores dev1
// but reports DEV1). Nothing here starts the client or asks the user.

#include "sessions/server_certificate.h"

#include <string>

namespace sessions {

// $XDG_CONFIG_HOME/freerdp/known_hosts2, or under $HOME/.config when that is unset: where the
// client started with this environment looks.
std::string KnownHostsPath();

// Makes the presented certificate the one trusted for the change's host and port: that
// server's line is replaced (appended when there is none); every other line stays as it was,
// byte for byte. The file is replaced at once by a complete new one with the same permissions.
platform::Status TrustInKnownHosts(const std::string& path, const CertificateChange& change);

}  // namespace sessions
