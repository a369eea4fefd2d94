#pragma once
// A remote desktop server that shows another certificate than the one its client trusted for
// it before: a board gets a new one when it is reflashed, but so would a server put in
// between. Such a change is reported only where the client cannot ask the user itself (a
// client started without a terminal); a client that asks on its own (Windows') never
// reports one, and there nothing is ever trusted here.

#include "platform/result.h"

#include <functional>
#include <string>

namespace sessions {

struct CertificateChange {
    std::string host;  // as the client names the server
    int port = 0;
    std::string trustedFingerprint;    // of the certificate trusted before, as the client shows it
    std::string presentedFingerprint;  // of the one the server shows now
    std::string subject;               // the presented certificate's, as the client shows them
    std::string issuer;
};

// Runs on the user-interface thread once the client has ended over the change.
using CertificateChangeHandler = std::function<void(const CertificateChange&)>;

// From now on the client trusts the presented certificate for the host and port, in place of
// the one it trusted before; nothing else that it trusts changes. Fails with the system's code
// when that cannot be stored.
platform::Status TrustPresentedCertificate(const CertificateChange& change);

}  // namespace sessions
