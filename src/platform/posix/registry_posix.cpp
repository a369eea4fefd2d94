// The registry interface over the per-user store in files (see registry_paths.h for the
// layout). A key may have a folder in both trees: a volatile key under a kept one gets a
// bare folder for its kept ancestors in the volatile tree, and the other way round. Values
// are written into the key's home folder (the kept one when it exists) and looked up in the
// home folder first, then in the other.

#include "platform/registry.h"

#include "platform/last_error.h"
#include "platform/posix/registry_paths.h"
#include "platform/posix/registry_value_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {

// What an HKEY points to. The folders are chosen once, at opening: a handle opened on a volatile
// key keeps writing there even if a kept folder appears later.
struct RegistryKey {
    std::string home;   // folder where values are written
    std::string other;  // the key's folder in the other tree; may not exist
    std::uint32_t access = 0;
};

namespace {

constexpr std::uint32_t kQueryValueRight = 0x0001;

// Returns the code it records, so a caller can use either. Success leaves the last error as it
// was.
long Fail(int code) {
    SetLastError(code);
    return code;
}

bool IsFolder(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

struct KeyFolders {
    std::string persistent;
    std::string volatil;
};

// Creates nothing, but needs both roots: a volatile root that is refused makes kept keys
// unreachable as well.
int KeyFoldersOf(const std::string& subKey, KeyFolders* folders) {
    std::string relative, persistentRoot, volatileRoot;
    if (int rc = KeyRelativePath(subKey, &relative)) return rc;
    if (int rc = StoreRoot(StoreTree::Persistent, false, &persistentRoot)) return rc;
    if (int rc = StoreRoot(StoreTree::Volatile, false, &volatileRoot)) return rc;
    folders->persistent = persistentRoot + "/" + relative;
    folders->volatil = volatileRoot + "/" + relative;
    return 0;
}

// The handle of an existing key, or ENOENT.
int OpenExisting(const KeyFolders& folders, std::uint32_t access, HKEY* result) {
    // The kept folder is tried first and so becomes home when both exist. The other path is stored
    // unchecked.
    if (IsFolder(folders.persistent)) {
        *result = new RegistryKey{folders.persistent, folders.volatil, access};
    } else if (IsFolder(folders.volatil)) {
        *result = new RegistryKey{folders.volatil, folders.persistent, access};
    } else {
        return ENOENT;
    }
    return 0;
}

int MakeKeyFolders(const std::string& root, const std::string& relative) {
    // "k.a/k.b" makes root/k.a, then root/k.a/k.b; in the last round slash is npos and substr
    // takes the whole text.
    for (std::size_t slash = relative.find('/'); ; slash = relative.find('/', slash + 1)) {
        const std::string path = root + "/" + relative.substr(0, slash);
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return errno;
        if (slash == std::string::npos) break;
    }
    // mkdir reports EEXIST for a plain file too, so the end result is checked to be a folder.
    return IsFolder(root + "/" + relative) ? 0 : ENOTDIR;
}

int ReadWholeFile(const std::string& path, std::vector<std::uint8_t>* bytes) {
    // A link in place of a value file fails with ELOOP instead of being followed.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno;
    bytes->clear();
    std::uint8_t chunk[4096];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, because close may change errno.
            int rc = errno;
            ::close(fd);
            return rc;
        }
        if (n == 0) break;
        bytes->insert(bytes->end(), chunk, chunk + n);
    }
    ::close(fd);
    return 0;
}

int WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        // write may take only part of the text; the next round goes on from there.
        done += std::size_t(n);
    }
    return 0;
}

// A reader sees the old file or the new one, never a part-written one: the data goes into
// a temporary file beside it, which then replaces the value in one rename.
int ReplaceFileAtomically(const std::string& folder, const std::string& fileName,
                          const std::string& contents) {
    // The same folder means the same file system, which rename needs. The "t." prefix keeps a file
    // left by a crash from being taken for a value.
    std::string temp = folder + "/t.XXXXXX";
    // mkostemp replaces the X's in temp itself, so temp is the real name from here on.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    int rc = WriteAll(fd, contents);
    // The data must reach the disk before the rename; otherwise a crash could leave the value's
    // name on an incomplete file.
    if (rc == 0 && ::fsync(fd) != 0) rc = errno;
    // close can report a late write error, which must stop the rename. An earlier error is kept.
    if (::close(fd) != 0 && rc == 0) rc = errno;
    if (rc == 0 && ::rename(temp.c_str(), (folder + "/" + fileName).c_str()) != 0) rc = errno;
    if (rc != 0) ::unlink(temp.c_str());
    return rc;
}

// False has two meanings: with error 0 there are no subkeys or no folder at all, otherwise the
// folder could not be opened. Callers must look at both.
bool HasSubkeys(const std::string& folder, int* error) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        *error = (errno == ENOENT || errno == ENOTDIR) ? 0 : errno;
        return false;
    }
    bool found = false;
    while (dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, "k.", 2) == 0) found = true;
    }
    ::closedir(dir);
    *error = 0;
    return found;
}

// Removes the key's own files (values and left-over temporaries), then its folder.
int RemoveKeyFolder(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return (errno == ENOENT || errno == ENOTDIR) ? 0 : errno;
    // Names are collected first and unlinked after closedir, so the listing is not changed while
    // it is being read.
    std::vector<std::string> files;
    while (dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, "v.", 2) == 0 || std::strncmp(entry->d_name, "t.", 2) == 0)
            files.push_back(folder + "/" + entry->d_name);
    }
    ::closedir(dir);
    for (const auto& file : files)
        if (::unlink(file.c_str()) != 0 && errno != ENOENT) return errno;
    // rmdir refuses a folder that still holds something, so a subkey made since the HasSubkeys
    // check survives and the error is returned.
    if (::rmdir(folder.c_str()) != 0 && errno != ENOENT) return errno;
    return 0;
}

}  // namespace

long RegOpenKeyEx(const std::string& subKey, std::uint32_t access, HKEY* result) {
    if (!result) return Fail(EINVAL);
    KeyFolders folders;
    if (int rc = KeyFoldersOf(subKey, &folders)) return Fail(rc);
    if (int rc = OpenExisting(folders, access, result)) return Fail(rc);
    return ERROR_SUCCESS;
}

long RegCreateKeyEx(const std::string& subKey, std::uint32_t options, std::uint32_t access,
                    HKEY* result) {
    if (!result || (options != REG_OPTION_NON_VOLATILE && options != REG_OPTION_VOLATILE))
        return Fail(EINVAL);
    KeyFolders folders;
    if (int rc = KeyFoldersOf(subKey, &folders)) return Fail(rc);
    // An existing key is opened whatever options say: asking for a volatile key where a kept one
    // exists returns the kept one.
    if (OpenExisting(folders, access, result) == 0) return ERROR_SUCCESS;

    const StoreTree tree = options == REG_OPTION_VOLATILE ? StoreTree::Volatile : StoreTree::Persistent;
    std::string root, relative;
    if (int rc = StoreRoot(tree, true, &root)) return Fail(rc);
    // The result can be ignored, as KeyFoldersOf has already accepted the same subKey.
    KeyRelativePath(subKey, &relative);
    if (int rc = MakeKeyFolders(root, relative)) return Fail(rc);
    // Only the tree asked for gets folders; the other path is just remembered for lookups.
    const bool isVolatile = tree == StoreTree::Volatile;
    *result = new RegistryKey{isVolatile ? folders.volatil : folders.persistent,
                              isVolatile ? folders.persistent : folders.volatil, access};
    return ERROR_SUCCESS;
}

// A caller can pass null data to learn the size, then call again with a buffer. Type and size may
// each be null, but data needs size.
long RegQueryValueEx(HKEY key, const std::string& valueName, std::uint32_t* type,
                     std::uint8_t* data, std::uint32_t* size) {
    if (!key) return Fail(EBADF);
    if (!(key->access & kQueryValueRight)) return Fail(EACCES);
    if (data && !size) return Fail(EINVAL);
    std::string fileName;
    if (int rc = ValueFileName(valueName, &fileName)) return Fail(rc);

    std::vector<std::uint8_t> bytes;
    int rc = ReadWholeFile(key->home + "/" + fileName, &bytes);
    // Only a missing file leads to the other tree; a value that exists in home but cannot be read
    // is reported, not replaced by an older one.
    if (rc == ENOENT) rc = ReadWholeFile(key->other + "/" + fileName, &bytes);
    if (rc) return Fail(rc);
    // The parsed data points into bytes, which must therefore live until the copy below is done.
    auto value = ParseValueFile(bytes);
    if (!value) return Fail(EIO);

    if (type) *type = value->type;
    const auto count = std::uint32_t(value->data.size());
    if (data) {
        // For 10 stored bytes and a buffer of 4, size becomes 10 and data stays untouched, though
        // type is already set.
        if (*size < count) {
            *size = count;
            return Fail(int(ERROR_MORE_DATA));
        }
        std::memcpy(data, value->data.data(), count);
    }
    if (size) *size = count;
    return ERROR_SUCCESS;
}

long RegSetValueEx(HKEY key, const std::string& valueName, std::uint32_t type,
                   const std::uint8_t* data, std::uint32_t size) {
    if (!key) return Fail(EBADF);
    if (!(key->access & KEY_SET_VALUE)) return Fail(EACCES);
    // Null data with size 0 is allowed and stores an empty value.
    if (!data && size > 0) return Fail(EINVAL);
    std::string fileName;
    if (int rc = ValueFileName(valueName, &fileName)) return Fail(rc);
    const std::string contents = EncodeValueFile(type, {data, data ? size : 0});
    // Only home is written. A value of the same name in the other folder stays, but is hidden
    // because queries try home first.
    if (int rc = ReplaceFileAtomically(key->home, fileName, contents)) return Fail(rc);
    return ERROR_SUCCESS;
}

long RegDeleteValue(HKEY key, const std::string& valueName) {
    if (!key) return Fail(EBADF);
    if (!(key->access & KEY_SET_VALUE)) return Fail(EACCES);
    std::string fileName;
    if (int rc = ValueFileName(valueName, &fileName)) return Fail(rc);
    bool removed = false;
    // Both folders are cleared, since removing only the home file would bring a hidden value in
    // the other back into view.
    for (const std::string* folder : {&key->home, &key->other}) {
        if (::unlink((*folder + "/" + fileName).c_str()) == 0)
            removed = true;
        else if (errno != ENOENT && errno != ENOTDIR)
            return Fail(errno);
    }
    return removed ? ERROR_SUCCESS : Fail(ENOENT);
}

long RegDeleteKey(const std::string& subKey) {
    KeyFolders folders;
    if (int rc = KeyFoldersOf(subKey, &folders)) return Fail(rc);
    // The steps below treat a missing folder as success, so a key found in neither tree must be
    // caught here.
    if (!IsFolder(folders.persistent) && !IsFolder(folders.volatil)) return Fail(ENOENT);
    // Both trees are checked before anything is removed: a volatile subkey also protects its kept
    // parent.
    for (const std::string* folder : {&folders.persistent, &folders.volatil}) {
        int rc = 0;
        if (HasSubkeys(*folder, &rc)) return Fail(ENOTEMPTY);
        if (rc) return Fail(rc);
    }
    for (const std::string* folder : {&folders.persistent, &folders.volatil})
        if (int rc = RemoveKeyFolder(*folder)) return Fail(rc);
    return ERROR_SUCCESS;
}

// Frees the handle, which must not be used again. Other handles to the same key are separate
// objects and stay valid.
long RegCloseKey(HKEY key) {
    if (!key) return Fail(EBADF);
    delete key;
    return ERROR_SUCCESS;
}

}  // namespace platform
