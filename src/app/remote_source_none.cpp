// A build without the broker's library.

#include "app/remote_source.h"

namespace app {

std::unique_ptr<discovery::RemoteBoardSource> CreateRemoteSource(const ui::BrokerSettings&, std::string& why) {
    why = "The broker is not available in this build";
    return nullptr;
}

}  // namespace app
