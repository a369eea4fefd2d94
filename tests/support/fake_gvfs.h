#pragma once
// GVfs's daemon stood in for, on a private session bus: tests that remove SMB connections
// reach it instead of the user's own desktop session. The bus is one per test program (a
// process chooses its session bus once); register PrivateSessionBus as a global environment.

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class PrivateSessionBus : public testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

private:
    QProcess daemon_;
};

// True when something owns GVfs's name on the session bus.
bool GvfsRegistered();

// The stand-in, holding the given mounts while alive: "SERVER,DOMAIN,USER,OUTCOME" for a
// server login, "SERVER,,,OUTCOME,SHARE" for a share; OUTCOME is ok, fail or hang (its unmount
// succeeds, fails or is never answered). Its mounts are numbered from 1 in that order.
class FakeGvfs {
public:
    explicit FakeGvfs(const QStringList& mounts);
    ~FakeGvfs();  // gone from the bus when this returns
    FakeGvfs(const FakeGvfs&) = delete;
    FakeGvfs& operator=(const FakeGvfs&) = delete;

    bool registered() const { return registered_; }
    // Another mount, numbered after the others, listed from the next listing on.
    void add(const QString& mount);
    // From now on the mount tracker never answers.
    void hangTracker();
    // The object paths of the mounts asked to unmount, in order: "/org/gtk/vfs/mount/1".
    QStringList unmounted() const;

private:
    QTemporaryDir dir_;
    QProcess process_;
    bool registered_ = false;
};
