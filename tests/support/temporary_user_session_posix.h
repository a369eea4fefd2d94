#pragma once
// A user session of the test's own: the per-user store in fresh XDG_RUNTIME_DIR and
// XDG_CONFIG_HOME folders, and PATH holding the stub client folder alone, so no real client
// can start. Everything is put back when it goes.

#include "support/stub_programs.h"

#include <QTemporaryDir>

#include <memory>
#include <string>

class TemporaryUserSession {
public:
    TemporaryUserSession();
    ~TemporaryUserSession();

    bool isValid() const { return runtimeDir_.isValid() && configDir_.isValid(); }
    // Nothing stored in either life.
    bool storeUntouched() const;
    const ClientLog& clients() const { return stubs_.log(); }
    StubPrograms& stubs() { return stubs_; }
    // The store's roots; nothing below them means no store was touched.
    std::string volatileRoot() const { return runtimeDir_.path().toStdString() + "/tarnlight"; }
    std::string persistentRoot() const { return configDir_.path().toStdString() + "/tarnlight"; }

private:
    QTemporaryDir runtimeDir_;
    QTemporaryDir configDir_;
    StubPrograms stubs_;
    std::unique_ptr<PathGuard> path_;  // last: restored before the stubs go
};
