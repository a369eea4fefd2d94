// Windows' Remote Desktop client asks the user about a changed certificate itself and keeps
// its own trust: no change is ever reported here, so there is nothing to trust.

#include "platform/server_certificate.h"

#include <windows.h>

namespace platform {

Status TrustPresentedCertificate(const CertificateChange&) {
    return Error{static_cast<int>(ERROR_NOT_SUPPORTED)};
}

}  // namespace platform
