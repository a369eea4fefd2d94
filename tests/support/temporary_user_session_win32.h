#pragma once
// A user session of the test's own on Windows: HKEY_CURRENT_USER stands for a fresh key of its
// own for this process, so the user's real settings are never touched, and the stand-in
// clients (built beside the tests, where a start looks first) append to a fresh log.
// Everything is put back when it goes.

#include "support/client_log.h"

#include <string>

class TemporaryUserSession {
public:
    TemporaryUserSession();
    ~TemporaryUserSession();
    TemporaryUserSession(const TemporaryUserSession&) = delete;
    TemporaryUserSession& operator=(const TemporaryUserSession&) = delete;

    bool isValid() const { return valid_; }
    // Nothing stored in either life.
    bool storeUntouched() const;
    const ClientLog& clients() const { return clients_; }

private:
    std::string keyPath_;  // below the real HKEY_CURRENT_USER
    bool valid_ = false;
    ClientLog clients_;
};
