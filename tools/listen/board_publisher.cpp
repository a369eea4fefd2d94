/*
 * Carries decoded board records to an MQTT broker. Make checks the options one after another and
 * starts a BrokerPublisher; from then on records go through Heard into the relay, which hands
 * topic and payload to the link by a callback. State changes and refusals come back on the link's
 * thread and turn into report lines. Both directions use the relay and the remembered report
 * state, so each takes the same mutex.
 */
#include "board_publisher.h"

#include "broker/board_relay.h"
#include "broker/broker_link.h"
#include "broker/broker_login.h"
#include "broker/broker_url.h"
#include "discovery/board_export.h"

#include <chrono>
#include <mutex>
#include <unordered_set>

namespace {

discovery::HeardTime Now() { return std::chrono::system_clock::now(); }

class BrokerPublisher final : public BoardPublisher {
public:
    BrokerPublisher(const ListenOptions& options, broker::LinkOptions linkOptions, Report report)
        : url_(options.publishUrl),
          report_(std::move(report)),
          relay_(options.site, std::chrono::seconds(options.expirySeconds),
                 [this](const std::string& topic, const std::string& payload, std::uint32_t expiry) {
                     // link_ is still null while relay_ is constructed; the callback reads it only
                     // when called, so the relay must not publish before the constructor has
                     // ended.
                     link_->Publish(topic, payload, expiry, true);
                 }) {
        broker::LinkEvents events;
        events.state = [this](broker::LinkState state, const std::string& why) { OnState(state, why); };
        events.refused = [this](const std::string& topic, const std::string& why) { OnRefused(topic, why); };
        link_ = std::make_unique<broker::BrokerLink>(std::move(linkOptions), std::move(events));
    }

    // Apart from the constructor, so that a failure can be returned as text and no event arrives
    // before the members are all set up.
    bool Start(std::string& error) { return link_->Start(error); }

    void Heard(const discovery::DeviceRecord& record, discovery::HeardTime now) override {
        std::lock_guard lock(mutex_);
        relay_.Heard(record, now);
    }

private:
    // On the link's thread.
    void OnState(broker::LinkState state, const std::string& why) {
        // Held through report_ as well, so a report function that called Heard on this publisher
        // would deadlock.
        std::lock_guard lock(mutex_);
        switch (state) {
        case broker::LinkState::Connected:
            report_("connected to the broker at " + url_);
            wasConnected_ = true;
            relay_.Connected(Now());
            break;
        case broker::LinkState::Down:
            // Only remembered here: the line is printed at the next Connecting, which knows how
            // long the wait is.
            lastWhy_ = why;
            break;
        case broker::LinkState::Connecting:
            if (why.empty()) break;  // the first try
            // Here why holds the seconds until the next try, while the reason comes from the Down
            // before it.
            report_((wasConnected_ ? "lost the broker at " : "cannot reach the broker at ") + url_ + ": " +
                    lastWhy_ + " (" + discovery::UtcTimeText(Now()) + "); trying again in " + why + " s");
            // Cleared so that the first failure after a connection says "lost" and the ones after
            // it say "cannot reach".
            wasConnected_ = false;
            break;
        }
    }

    // Once a topic: a board heard again would say it every third of the expiry.
    void OnRefused(const std::string& topic, const std::string& why) {
        std::lock_guard lock(mutex_);
        // The set is bounded, so a long run cannot grow it without end; once it is full, further
        // refusals go unreported, those of new topics too.
        if (refused_.size() >= broker::BoardRelay::kMaxBoards || !refused_.insert(topic).second) return;
        report_(why == "not authorised" ? "not authorised to publish on " + topic
                                        : "the broker refused the board on " + topic + ": " + why);
    }

    const std::string url_;
    Report report_;
    std::mutex mutex_;  // the relay, and what the reports remember, between the two threads
    broker::BoardRelay relay_;
    bool wasConnected_ = false;
    std::string lastWhy_;
    std::unordered_set<std::string> refused_;
    std::unique_ptr<broker::BrokerLink> link_;  // last: stopped before the rest goes
};

}  // namespace

std::unique_ptr<BoardPublisher> BoardPublisher::Make(const ListenOptions& options, Report report,
                                                     std::string& error) {
    // Each check returns at its first failure with a null pointer and an error that names the
    // option, before any connection is tried.
    broker::LinkOptions link;
    std::string why;
    const std::optional<broker::BrokerUrl> url = broker::ParseBrokerUrl(options.publishUrl, why);
    if (!url) {
        error = "--publish: " + why;
        return nullptr;
    }
    link.url = *url;
    if (!broker::IsSiteName(options.site)) {
        error = "--site must be 1 to 32 of the characters A-Z a-z 0-9 . _ -, not '" + options.site + "'";
        return nullptr;
    }
    if (!options.loginFile.empty()) {
        link.login = broker::ReadBrokerLogin(options.loginFile, why);
        if (!link.login) {
            error = "--login: " + why;
            return nullptr;
        }
    }
    if (!options.caFile.empty() && !url->tls) {
        error = "--ca is for an mqtts:// broker only";
        return nullptr;
    }
    link.caFile = options.caFile;
    auto publisher = std::make_unique<BrokerPublisher>(options, std::move(link), std::move(report));
    // On failure the publisher is destroyed on return, and the link with it.
    if (!publisher->Start(why)) {
        error = "--publish: " + why;
        return nullptr;
    }
    return publisher;
}
