/*
 * Mounts a 64 KiB tmpfs on a temporary directory and fills it on request. The mount is tried only
 * once the process has its own mount namespace, and mounted_ decides whether there is anything to
 * unmount.
 */
#include "support/small_disk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <string>

namespace {

// Once per process: later mounts stay inside it and never reach the machine's own tree.
bool PrivateMountNamespace() {
    static const bool ready = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
                              ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return ready;
}

}  // namespace

SmallDisk::SmallDisk() {
    if (!mountPoint_.isValid() || !PrivateMountNamespace()) return;
    mounted_ = ::mount("tmpfs", path().c_str(), "tmpfs", 0, "size=64k,mode=0700") == 0;
}

SmallDisk::~SmallDisk() {
    // Detaching works even while a file on the disk is still open.
    if (mounted_) ::umount2(path().c_str(), MNT_DETACH);
}

void SmallDisk::fill() {
    const std::string filler = path() + "/filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string block(512, 'x');
    // Blocks of 512 bytes until a write fails, then single bytes for a rest smaller than a block.
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
}
