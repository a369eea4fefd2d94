// Windows' Remote Desktop client asks the user about a changed certificate itself and keeps
// its own trust: no change is ever reported there, so there is nothing to trust.

#include "sessions/server_certificate.h"

namespace sessions {

platform::Status TrustPresentedCertificate(const CertificateChange&) {
    return platform::Error{platform::errors::kUnidentified};
}

}  // namespace sessions
