#pragma once
// A real Mosquitto broker for a test: on a free 127.0.0.1 port, with a configuration written to a
// temporary folder (persistence off), killed when the object goes. Stop and Start again keep the
// port, for tests of a lost and regained broker.

#include <QProcess>
#include <QTemporaryDir>

#include <cstdint>
#include <string>

class MosquittoBroker {
public:
    // Lines added to the configuration, such as "allow_anonymous true" or an acl_file; "{dir}"
    // stands for the broker's folder, where FilePath() names the files to write before Start.
    explicit MosquittoBroker(std::string settings = "allow_anonymous true\n");
    ~MosquittoBroker();
    MosquittoBroker(const MosquittoBroker&) = delete;
    MosquittoBroker& operator=(const MosquittoBroker&) = delete;

    // Starts it and waits (bounded) until it takes connections; false with the log if it fails.
    bool Start();
    void Stop();
    std::uint16_t Port() const { return port_; }
    std::string Url() const { return "mqtt://127.0.0.1:" + std::to_string(port_); }
    std::string FilePath(const std::string& name) const { return folder_.filePath(QString::fromStdString(name)).toStdString(); }
    std::string Log();

private:
    QTemporaryDir folder_;
    std::string settings_;
    std::uint16_t port_;
    QProcess broker_;
};

// A TCP port on 127.0.0.1 that nobody holds right now.
std::uint16_t FreeTcpPort();
// Writes text to a file; false if it cannot.
bool WriteTextFile(const std::string& path, const std::string& text);
