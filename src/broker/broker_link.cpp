#include "broker/broker_link.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace broker {

namespace {

constexpr int kKeepAliveSeconds = 30;
constexpr int kFirstDelaySeconds = 1;
constexpr int kLongestDelaySeconds = 60;
constexpr int kLoopWaitMs = 500;  // how soon the loop sees a stop
constexpr const char* kSystemCaPath = "/etc/ssl/certs";

std::string LowerFirst(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

// An MQTT 5 reason code as words.
std::string ReasonText(int code) {
    switch (code) {
    case MQTT_RC_NOT_AUTHORIZED: return "not authorised";
    case MQTT_RC_BAD_USERNAME_OR_PASSWORD: return "bad user name or password";
    default: return LowerFirst(mosquitto_reason_string(code));
    }
}

// A library error (with the errno of the moment for MOSQ_ERR_ERRNO) as words.
std::string ErrorText(int error, int systemError) {
    switch (error) {
    case MOSQ_ERR_ERRNO: return std::strerror(systemError);
    case MOSQ_ERR_CONN_LOST: return "connection lost";
    case MOSQ_ERR_NO_CONN: return "not connected";
    case MOSQ_ERR_EAI: return "cannot find the broker's host";
    case MOSQ_ERR_TLS: return "the TLS handshake failed (a certificate not trusted or not for this name?)";
    default: return LowerFirst(mosquitto_strerror(error));
    }
}

void InitLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

}  // namespace

struct BrokerLink::Impl {
    LinkOptions options;
    LinkEvents events;
    mosquitto* client = nullptr;
    std::thread thread;

    std::mutex mutex;  // guards what follows
    std::condition_variable wake;
    bool stopping = false;
    bool connected = false;
    bool reachedBroker = false;  // since the last try: the broker accepted us
    std::string refusal;         // since the last try: why the broker turned us away
    std::vector<std::string> subscriptions;
    std::unordered_map<int, std::string> published;  // message id: topic, until acknowledged

    bool Stopping() {
        std::lock_guard lock(mutex);
        return stopping;
    }
    void SetState(LinkState state, const std::string& why) {
        if (events.state) events.state(state, why);
    }
    // Connects and runs the network loop until the connection ends; again after a delay
    // that doubles up to a minute, starting over from a second after each success.
    void Run();
    // Waits the delay unless stopped first; false when stopped.
    bool Pause(int seconds) {
        std::unique_lock lock(mutex);
        return !wake.wait_for(lock, std::chrono::seconds(seconds), [&] { return stopping; });
    }

    static void OnConnect(mosquitto*, void* self, int reason, int, const mosquitto_property*);
    static void OnPublish(mosquitto*, void* self, int id, int reason, const mosquitto_property*);
    static void OnMessage(mosquitto*, void* self, const mosquitto_message* message,
                          const mosquitto_property* properties);
};

void BrokerLink::Impl::Run() {
    int delay = kFirstDelaySeconds;
    SetState(LinkState::Connecting, "");
    while (!Stopping()) {
        {
            std::lock_guard lock(mutex);
            refusal.clear();
            reachedBroker = false;
        }
        int result = mosquitto_connect_async(client, options.url.host.c_str(), options.url.port, kKeepAliveSeconds);
        int systemError = errno;
        while (result == MOSQ_ERR_SUCCESS && !Stopping()) {
            result = mosquitto_loop(client, kLoopWaitMs, 1);
            systemError = errno;
        }
        std::string why;
        {
            std::lock_guard lock(mutex);
            connected = false;
            published.clear();  // what was in flight is published again on the next connection
            if (stopping) break;
            if (reachedBroker) delay = kFirstDelaySeconds;
            why = refusal.empty() ? ErrorText(result, systemError) : refusal;
        }
        SetState(LinkState::Down, why);
        SetState(LinkState::Connecting, std::to_string(delay));
        if (!Pause(delay)) break;
        delay = std::min(delay * 2, kLongestDelaySeconds);
    }
    mosquitto_disconnect(client);
}

void BrokerLink::Impl::OnConnect(mosquitto* client, void* self, int reason, int, const mosquitto_property*) {
    Impl& impl = *static_cast<Impl*>(self);
    std::vector<std::string> patterns;
    {
        std::lock_guard lock(impl.mutex);
        if (reason != 0) {
            impl.refusal = "connection refused: " + ReasonText(reason);
            return;
        }
        impl.connected = true;
        impl.reachedBroker = true;
        patterns = impl.subscriptions;
    }
    for (const std::string& pattern : patterns)
        mosquitto_subscribe_v5(client, nullptr, pattern.c_str(), 1, 0, nullptr);
    impl.SetState(LinkState::Connected, "");
}

void BrokerLink::Impl::OnPublish(mosquitto*, void* self, int id, int reason, const mosquitto_property*) {
    Impl& impl = *static_cast<Impl*>(self);
    std::string topic;
    {
        std::lock_guard lock(impl.mutex);
        const auto found = impl.published.find(id);
        if (found == impl.published.end()) return;
        topic = std::move(found->second);
        impl.published.erase(found);
    }
    if (reason >= 0x80 && impl.events.refused) impl.events.refused(topic, ReasonText(reason));
}

void BrokerLink::Impl::OnMessage(mosquitto*, void* self, const mosquitto_message* message,
                                 const mosquitto_property* properties) {
    Impl& impl = *static_cast<Impl*>(self);
    if (!impl.events.message || !message->topic) return;
    std::optional<std::uint32_t> expiry;
    std::uint32_t left = 0;
    if (mosquitto_property_read_int32(properties, MQTT_PROP_MESSAGE_EXPIRY_INTERVAL, &left, false)) expiry = left;
    const std::string_view payload(static_cast<const char*>(message->payload),
                                   message->payload ? static_cast<std::size_t>(message->payloadlen) : 0);
    impl.events.message(message->topic, payload, expiry);
}

BrokerLink::BrokerLink(LinkOptions options, LinkEvents events) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    impl_->events = std::move(events);
}

BrokerLink::~BrokerLink() {
    if (impl_->thread.joinable()) {
        {
            std::lock_guard lock(impl_->mutex);
            impl_->stopping = true;
        }
        impl_->wake.notify_all();
        impl_->thread.join();
    }
    if (impl_->client) mosquitto_destroy(impl_->client);
}

bool BrokerLink::Start(std::string& why) {
    InitLibrary();
    const LinkOptions& options = impl_->options;
    mosquitto* client = mosquitto_new(options.clientId.empty() ? nullptr : options.clientId.c_str(), true, impl_.get());
    if (!client) {
        why = "cannot make a broker client: " + ErrorText(MOSQ_ERR_ERRNO, errno);
        return false;
    }
    impl_->client = client;
    mosquitto_int_option(client, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
    // As many messages in flight as MQTT allows: a broker queues only so many beyond those for
    // a client (Mosquitto 1,000) and drops the rest: boards a window would miss until published again.
    mosquitto_int_option(client, MOSQ_OPT_RECEIVE_MAXIMUM, 65535);
    // The link runs the network loop on its own thread rather than the library's, whose loop
    // ends for good on some failures (a TLS error, a host not found, a refused login).
    mosquitto_threaded_set(client, true);
    if (options.login) {
        if (const int result = mosquitto_username_pw_set(client, options.login->user.c_str(),
                                                         options.login->password.c_str());
            result != MOSQ_ERR_SUCCESS) {
            why = "cannot use the login: " + ErrorText(result, errno);  // never the password itself
            return false;
        }
    }
    if (options.url.tls) {
        const bool ownCa = !options.caFile.empty();
        if (mosquitto_tls_set(client, ownCa ? options.caFile.c_str() : nullptr, ownCa ? nullptr : kSystemCaPath,
                              nullptr, nullptr, nullptr) != MOSQ_ERR_SUCCESS) {
            why = ownCa ? "cannot read the CA file " + options.caFile
                        : std::string("cannot use the system's CA store ") + kSystemCaPath;
            return false;
        }
        mosquitto_tls_opts_set(client, 1 /* SSL_VERIFY_PEER */, nullptr, nullptr);
        mosquitto_tls_insecure_set(client, false);  // the certificate must name the host
    }
    mosquitto_connect_v5_callback_set(client, &Impl::OnConnect);
    mosquitto_publish_v5_callback_set(client, &Impl::OnPublish);
    mosquitto_message_v5_callback_set(client, &Impl::OnMessage);
    // The thread takes none of the program's signals (SIGTERM, say): they stay with the thread
    // that waits for them.
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    impl_->thread = std::thread([impl = impl_.get()] { impl->Run(); });
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return true;
}

void BrokerLink::Subscribe(const std::string& pattern) {
    std::lock_guard lock(impl_->mutex);
    impl_->subscriptions.push_back(pattern);
    if (impl_->connected) mosquitto_subscribe_v5(impl_->client, nullptr, pattern.c_str(), 1, 0, nullptr);
}

bool BrokerLink::Publish(const std::string& topic, const std::string& payload, std::uint32_t expirySeconds,
                         bool retain) {
    if (!impl_->client) return false;
    mosquitto_property* properties = nullptr;
    if (expirySeconds > 0 &&
        mosquitto_property_add_int32(&properties, MQTT_PROP_MESSAGE_EXPIRY_INTERVAL, expirySeconds) !=
            MOSQ_ERR_SUCCESS)
        return false;
    int id = 0;
    int result = MOSQ_ERR_NO_CONN;
    {
        // Held across the call, so the acknowledgement cannot come before the id is noted.
        std::lock_guard lock(impl_->mutex);
        // Not while disconnected: the library would keep such a message but not send it after
        // connecting again. The caller publishes again on Connected.
        if (impl_->connected) {
            result = mosquitto_publish_v5(impl_->client, &id, topic.c_str(), static_cast<int>(payload.size()),
                                          payload.data(), 1, retain, properties);
            if (result == MOSQ_ERR_SUCCESS) impl_->published[id] = topic;
        }
    }
    mosquitto_property_free_all(&properties);
    return result == MOSQ_ERR_SUCCESS;
}

}  // namespace broker
