/*
 * Points both store roots at fresh folders and PATH at the stubs on construction; the store counts
 * as untouched only while neither root's tarnlight entry exists.
 */
#include "support/temporary_user_session_posix.h"

#include <cstdlib>
#include <filesystem>

TemporaryUserSession::TemporaryUserSession() {
    ::setenv("XDG_RUNTIME_DIR", runtimeDir_.path().toLocal8Bit().constData(), 1);
    ::setenv("XDG_CONFIG_HOME", configDir_.path().toLocal8Bit().constData(), 1);
    path_ = std::make_unique<PathGuard>(stubs_.binDir());
}

TemporaryUserSession::~TemporaryUserSession() { path_.reset(); }

bool TemporaryUserSession::storeUntouched() const {
    return !std::filesystem::exists(volatileRoot()) && !std::filesystem::exists(persistentRoot());
}
