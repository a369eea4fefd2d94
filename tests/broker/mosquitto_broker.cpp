/*
 * Runs a private mosquitto process for tests. The constructor picks one loopback port; Start
 * writes the configuration into the temporary folder, launches the broker and polls the port until
 * a connection succeeds. Stop kills the process but keeps port and settings, so a later Start
 * answers under the same URL.
 */
#include "mosquitto_broker.h"

#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

namespace {

sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

bool TakesConnections(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = Loopback(port);
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

}  // namespace

// Binding port 0 lets the system choose the number, which getsockname then reads back.
std::uint16_t FreeTcpPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

bool WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file);
}

MosquittoBroker::MosquittoBroker(std::string settings) : settings_(std::move(settings)), port_(FreeTcpPort()) {
    broker_.setProcessChannelMode(QProcess::MergedChannels);
}

MosquittoBroker::~MosquittoBroker() { Stop(); }

bool MosquittoBroker::Start() {
    const std::string config = FilePath("mosquitto.conf");
    std::string settings = settings_;
    // Expands a copy, so settings_ keeps its "{dir}" for the next Start; 5 is the length of that
    // placeholder.
    for (std::size_t at; (at = settings.find("{dir}")) != std::string::npos;)
        settings.replace(at, 5, folder_.path().toStdString());
    if (!WriteTextFile(config, "listener " + std::to_string(port_) + " 127.0.0.1\npersistence false\n" +
                                   "log_dest stdout\nuser root\n" + settings))
        return false;
    broker_.start("mosquitto", {"-c", QString::fromStdString(config)});
    if (!broker_.waitForStarted(5000)) return false;
    // A broker that exits early, say over a bad configuration line, ends the wait at once; the
    // second state check then turns that into false.
    return QTest::qWaitFor([&] { return broker_.state() != QProcess::Running || TakesConnections(port_); }, 10000) &&
           broker_.state() == QProcess::Running;
}

void MosquittoBroker::Stop() {
    if (broker_.state() == QProcess::NotRunning) return;
    broker_.kill();
    broker_.waitForFinished(5000);
}

// Drains the buffer: a second call returns only what was written since the first.
std::string MosquittoBroker::Log() { return broker_.readAll().toStdString(); }
