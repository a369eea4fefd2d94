// A build with the broker's library: the boards of every site the broker carries.

#include "app/remote_source.h"

#include "broker/broker_boards.h"
#include "broker/broker_login.h"
#include "broker/broker_url.h"

namespace app {

// The address is checked before the login, and the first one that fails ends the call with its
// setting and the reason in why.
std::unique_ptr<discovery::RemoteBoardSource> CreateRemoteSource(const ui::BrokerSettings& settings,
                                                                 std::string& why) {
    std::string problem;
    const std::optional<broker::BrokerUrl> url = broker::ParseBrokerUrl(settings.url, problem);
    if (!url) {
        why = "The broker's address " + settings.url + " is not usable: " + problem;
        return nullptr;
    }
    broker::LinkOptions options{*url, std::nullopt, settings.caPath, {}};
    // An empty path means a link without a login. A path that is set but gives no login refuses
    // the broker, so the link is never tried without the login the user asked for.
    if (!settings.loginPath.empty()) {
        options.login = broker::ReadBrokerLogin(settings.loginPath, problem);
        if (!options.login) {
            why = "The broker's login " + settings.loginPath + " is not usable: " + problem;
            return nullptr;
        }
    }
    return std::make_unique<broker::BrokerBoards>(std::move(options));
}

}  // namespace app
