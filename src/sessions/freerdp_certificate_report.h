#pragma once
// What xfreerdp (FreeRDP 2) writes when a server's certificate is not the one it trusted for
// that server before: the server, then the new certificate's details, then the old one's,
// then the question it cannot get answered without a terminal. Other output is left alone.

#include "sessions/server_certificate.h"

#include <optional>
#include <string>

namespace sessions {

// The change that the client's output reports, or none. Lines of the client's log may stand
// between the report's lines. A report without both fingerprints, or whose new one is not pairs
// of hex digits joined by colons, is no report.
std::optional<CertificateChange> CertificateChangeIn(const std::string& output);

}  // namespace sessions
