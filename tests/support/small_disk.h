#pragma once
// A small tmpfs of the test's own that can be filled to the last byte, so writes to it fail
// with ENOSPC as on a full disk. It is mounted in a private mount namespace of the test
// process, which takes root: mounted() is false elsewhere and the test skips.

#include <QTemporaryDir>

#include <string>

class SmallDisk {
public:
    SmallDisk();
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    std::string path() const { return mountPoint_.path().toStdString(); }
    // Takes every free byte with a filler file.
    void fill();

private:
    QTemporaryDir mountPoint_;
    bool mounted_ = false;
};
