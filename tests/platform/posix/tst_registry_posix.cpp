// The per-user store in files, run against real temporary XDG folders.

#include "platform/last_error.h"
#include "platform/posix/registry_value_file.h"
#include "platform/registry.h"

#include "env_guard.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Checks the registry-style calls by their return codes, by reading values back and by looking at
// the files they leave. A key is a folder and a value a file in it, in one of two trees: the
// runtime folder for volatile keys, the configuration folder for kept ones. The fixture points
// both at a new temporary root, so its tests start with an empty store, and its helpers open, use
// and close a handle within one call. Tests that need a handle for longer, or a particular code,
// call the API directly. Parsing of raw value bytes and the fallback runtime folder are tested at
// the end.
const std::string kUserKey = "SOFTWARE\\Orbeck\\Tarnlight";
const std::string kServerKey = "SOFTWARE\\Microsoft\\Terminal Server Client\\Servers\\dev1";

// Equality covers the type as well as the bytes, so right data under a wrong type fails a
// comparison.
struct Value {
    std::uint32_t type = 0;
    std::string data;
    bool operator==(const Value&) const = default;
};

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        root_ = temp_.path().toStdString();
        // Only the runtime folder is made here. The configuration folder is left for the store to
        // create with the first kept key, and one test puts a plain file in its place.
        fs::create_directory(runtime());
        ::chmod(runtime().c_str(), 0700);
        env_.set("XDG_CONFIG_HOME", config());
        env_.set("XDG_RUNTIME_DIR", runtime());
    }

    std::string config() const { return root_ + "/config"; }
    std::string runtime() const { return root_ + "/runtime"; }

    long create(const std::string& path, std::uint32_t options, std::uint32_t access = KEY_SET_VALUE | KEY_READ) {
        HKEY key = nullptr;
        long rc = RegCreateKeyEx(path, options, access, &key);
        if (rc == ERROR_SUCCESS) RegCloseKey(key);
        return rc;
    }

    // Creates the key if it is missing. On an existing key the options do not move it to the other
    // tree. A failure in either the create or the write reaches the caller, and the handle is
    // closed before the write's code is returned.
    long set(const std::string& path, const std::string& name, const Value& value,
             std::uint32_t options = REG_OPTION_VOLATILE) {
        HKEY key = nullptr;
        long rc = RegCreateKeyEx(path, options, KEY_SET_VALUE, &key);
        if (rc != ERROR_SUCCESS) return rc;
        // The size is the exact byte count and no terminator is added, so a string's closing zero
        // must already be in data.
        rc = RegSetValueEx(key, name, value.type,
                           reinterpret_cast<const std::uint8_t*>(value.data.data()),
                           std::uint32_t(value.data.size()));
        RegCloseKey(key);
        return rc;
    }

    // The two-call read the callers use: size first, then the data.
    std::optional<Value> get(const std::string& path, const std::string& name) {
        HKEY key = nullptr;
        // A missing key, a missing value and a failed read all come back as nullopt; tests that
        // must tell them apart look at the codes themselves.
        if (RegOpenKeyEx(path, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
        Value v;
        std::uint32_t size = 0;
        long rc = RegQueryValueEx(key, name, &v.type, nullptr, &size);
        if (rc == ERROR_SUCCESS) {
            v.data.assign(size, '\0');
            rc = RegQueryValueEx(key, name, &v.type, reinterpret_cast<std::uint8_t*>(v.data.data()), &size);
            // The second call sets size again, to the bytes it really gave, and the data is cut to
            // that.
            v.data.resize(size);
        }
        RegCloseKey(key);
        if (rc != ERROR_SUCCESS) return std::nullopt;
        return v;
    }

    // Every file and folder under the temporary root, for "nothing written" checks.
    std::vector<std::string> tree() const {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(root_)) out.push_back(e.path().string());
        // Directory iteration has no fixed order, so two listings can be compared only once
        // sorted.
        std::sort(out.begin(), out.end());
        return out;
    }

    QTemporaryDir temp_;
    std::string root_;
    EnvGuard env_;
};

TEST_F(RegistryTest, ValuesComeBackWithTheirTypeAndBytes) {
    // Lengths are given because a plain literal would end at its first zero byte: dev1\service is
    // 12 characters, and 13 keeps the zero after it. The type is stored as a bare number, so one
    // with no meaning has to come back unchanged too.
    const struct {
        const char* name;
        Value value;
    } cases[] = {
        {"string_with_zero", {REG_SZ, std::string("dev1\\service\0", 13)}},
        {"expand_string", {REG_EXPAND_SZ, std::string("%HOME%\0", 7)}},
        {"binary_with_zero_bytes", {REG_BINARY, std::string("\0\x01\xff\0", 4)}},
        {"dword", {REG_DWORD, std::string("\x2a\0\0\0", 4)}},
        {"empty_data", {REG_NONE, ""}},
        {"unknown_type", {0xDEADBEEF, "x"}},
        {"large", {REG_BINARY, std::string(200000, 'q')}},
    };
    // Each row's name is also its value name, so the values lie side by side in one key and the
    // last one is still there to be replaced below.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(set(kUserKey, c.name, c.value), ERROR_SUCCESS);
        EXPECT_EQ(get(kUserKey, c.name), c.value);
    }
    // Replacing keeps only the new data.
    ASSERT_EQ(set(kUserKey, "large", {REG_SZ, "short"}), ERROR_SUCCESS);
    // Five bytes over 200000: anything left of the old data would show here.
    EXPECT_EQ(get(kUserKey, "large"), (Value{REG_SZ, "short"}));
}

TEST_F(RegistryTest, SmallBufferGivesMoreDataAndTheNeededSize) {
    ASSERT_EQ(set(kUserKey, "TargetUser", {REG_SZ, std::string("service\0", 8)}), ERROR_SUCCESS);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(kUserKey, KEY_READ, &key), ERROR_SUCCESS);
    // Filled with a marker, so a partial copy into the short buffer would be seen.
    std::uint8_t buffer[4] = {'#', '#', '#', '#'};
    std::uint32_t size = sizeof buffer;
    EXPECT_EQ(RegQueryValueEx(key, "TargetUser", nullptr, buffer, &size), ERROR_MORE_DATA);
    EXPECT_EQ(GetLastError(), ERROR_MORE_DATA);
    // The size goes in as the room available, 4, and comes out as the room needed, 8, so a caller
    // can retry with the right buffer.
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(buffer[0], '#');  // nothing copied
    std::uint8_t exact[8];
    size = sizeof exact;
    EXPECT_EQ(RegQueryValueEx(key, "TargetUser", nullptr, exact, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(exact), 8), std::string("service\0", 8));
    RegCloseKey(key);
}

TEST_F(RegistryTest, MissingKeysAndValuesAreNotFound) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(kUserKey, KEY_READ, &key), ENOENT);
    EXPECT_EQ(GetLastError(), ENOENT);
    ASSERT_EQ(create(kUserKey, REG_OPTION_VOLATILE), ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKeyEx(kUserKey, KEY_READ, &key), ERROR_SUCCESS);
    std::uint32_t size = 0;
    // The key is open, so ENOENT here speaks of the value alone.
    EXPECT_EQ(RegQueryValueEx(key, "TargetUser", nullptr, nullptr, &size), ENOENT);
    RegCloseKey(key);
    EXPECT_EQ(RegDeleteKey("SOFTWARE\\Nothing"), ENOENT);
}

TEST_F(RegistryTest, LifeDecidesTheTreeAndAnExistingKeyKeepsItsOwn) {
    ASSERT_EQ(set(kUserKey, "TargetUser", {REG_SZ, "a"}, REG_OPTION_VOLATILE), ERROR_SUCCESS);
    ASSERT_EQ(set(kServerKey, "UsernameHint", {REG_SZ, "b"}, REG_OPTION_NON_VOLATILE), ERROR_SUCCESS);
    // Names are stored in lower case, with k. before a key's folder and v. before a value's file,
    // so a value and a subkey of the same name cannot meet.
    EXPECT_TRUE(fs::is_regular_file(runtime() + "/tarnlight/k.software/k.orbeck/k.tarnlight/v.targetuser"));
    EXPECT_FALSE(fs::exists(config() + "/tarnlight/k.software/k.orbeck"));
    const std::string server = "/tarnlight/k.software/k.microsoft/k.terminal server client/k.servers/k.dev1";
    EXPECT_TRUE(fs::is_regular_file(config() + server + "/v.usernamehint"));
    EXPECT_FALSE(fs::exists(runtime() + server));

    // Asking for the other life opens the existing key as it is.
    ASSERT_EQ(set(kServerKey, "Extra", {REG_SZ, "c"}, REG_OPTION_VOLATILE), ERROR_SUCCESS);
    EXPECT_TRUE(fs::is_regular_file(config() + server + "/v.extra"));

    // A logout empties the runtime tree: the kept key survives, the volatile one is gone.
    fs::remove_all(runtime() + "/tarnlight");
    // Opening a key names no life, so the lookup has to find it in whichever tree holds it.
    EXPECT_EQ(get(kServerKey, "UsernameHint"), (Value{REG_SZ, "b"}));
    EXPECT_EQ(get(kUserKey, "TargetUser"), std::nullopt);
}

TEST_F(RegistryTest, NamesIgnoreLetterCase) {
    ASSERT_EQ(set("Software\\ORBECK\\Tarnlight", "TargetUser", {REG_SZ, "x"}), ERROR_SUCCESS);
    EXPECT_EQ(get("SOFTWARE\\orbeck\\TARNLIGHT", "targetuser"), (Value{REG_SZ, "x"}));
    // Another spelling must replace the same file; a second file beside it would let the old x be
    // read back.
    ASSERT_EQ(set(kUserKey, "TARGETUSER", {REG_SZ, "y"}), ERROR_SUCCESS);
    EXPECT_EQ(get(kUserKey, "TargetUser"), (Value{REG_SZ, "y"}));
}

TEST_F(RegistryTest, NamesThatCouldLeaveTheStoreAreRejected) {
    ASSERT_EQ(create(kUserKey, REG_OPTION_VOLATILE), ERROR_SUCCESS);
    // Taken with one key in place, so the comparison at the end shows that no refused name left
    // even an empty folder.
    const auto before = tree();
    // Besides dots, slashes and a zero byte, empty parts are refused wherever they stand: at the
    // start, in the middle or at the end of the path.
    const std::string badKeys[] = {
        "..", ".", "SOFTWARE\\..\\..\\..\\escape", "SOFTWARE\\.", "../escape", "SOFTWARE\\a/b",
        "/etc", std::string("SOFTWARE\\a\0b", 12), "", "SOFTWARE\\\\Orbeck", "SOFTWARE\\",
        "\\SOFTWARE",
    };
    for (const auto& path : badKeys) {
        SCOPED_TRACE(path);
        HKEY key = nullptr;
        for (std::uint32_t options : {REG_OPTION_VOLATILE, REG_OPTION_NON_VOLATILE}) {
            // Cleared in every round, or the EINVAL of an earlier call could pass for this one's.
            SetLastError(0);
            EXPECT_EQ(RegCreateKeyEx(path, options, KEY_SET_VALUE, &key), EINVAL);
            EXPECT_EQ(GetLastError(), EINVAL);
        }
        EXPECT_EQ(RegOpenKeyEx(path, KEY_READ, &key), EINVAL);
        EXPECT_EQ(RegDeleteKey(path), EINVAL);
    }
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(kUserKey, KEY_READ | KEY_SET_VALUE, &key), ERROR_SUCCESS);
    const std::string badValues[] = {"..", ".", "../../escape", "a/b", std::string("a\0b", 3)};
    const std::uint8_t byte = 1;
    for (const auto& name : badValues) {
        SCOPED_TRACE(name);
        EXPECT_EQ(RegSetValueEx(key, name, REG_BINARY, &byte, 1), EINVAL);
        std::uint32_t size = 0;
        EXPECT_EQ(RegQueryValueEx(key, name, nullptr, nullptr, &size), EINVAL);
        EXPECT_EQ(RegDeleteValue(key, name), EINVAL);
    }
    RegCloseKey(key);
    EXPECT_EQ(tree(), before);
}

TEST_F(RegistryTest, KeyWithSubkeysIsNotDeleted) {
    ASSERT_EQ(set("SOFTWARE\\Orbeck", "v", {REG_SZ, "x"}, REG_OPTION_NON_VOLATILE), ERROR_SUCCESS);
    // A child of the other life counts as a subkey too.
    ASSERT_EQ(create(kUserKey, REG_OPTION_VOLATILE), ERROR_SUCCESS);
    // The parent is a kept key and its child a volatile one, so the check for subkeys has to look
    // in both trees.
    EXPECT_EQ(RegDeleteKey("SOFTWARE\\Orbeck"), ENOTEMPTY);
    EXPECT_EQ(GetLastError(), ENOTEMPTY);
    // The refusal must come before anything is removed: the parent's own value is still whole.
    EXPECT_EQ(get("SOFTWARE\\Orbeck", "v"), (Value{REG_SZ, "x"}));

    EXPECT_EQ(RegDeleteKey(kUserKey), ERROR_SUCCESS);
    // Values do not hold a key back as subkeys do; v goes with it.
    EXPECT_EQ(RegDeleteKey("SOFTWARE\\Orbeck"), ERROR_SUCCESS);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx("SOFTWARE\\Orbeck", KEY_READ, &key), ENOENT);
    // Recreated, it does not bring the old value back.
    ASSERT_EQ(create("SOFTWARE\\Orbeck", REG_OPTION_NON_VOLATILE), ERROR_SUCCESS);
    EXPECT_EQ(get("SOFTWARE\\Orbeck", "v"), std::nullopt);
}

TEST_F(RegistryTest, AccessRightsAreChecked) {
    ASSERT_EQ(set(kUserKey, "TargetUser", {REG_SZ, "x"}), ERROR_SUCCESS);
    HKEY writeOnly = nullptr, readOnly = nullptr;
    ASSERT_EQ(RegCreateKeyEx(kUserKey, REG_OPTION_VOLATILE, KEY_SET_VALUE, &writeOnly), ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKeyEx(kUserKey, KEY_READ, &readOnly), ERROR_SUCCESS);
    std::uint32_t size = 0;
    EXPECT_EQ(RegQueryValueEx(writeOnly, "TargetUser", nullptr, nullptr, &size), EACCES);
    const std::uint8_t byte = 'y';
    EXPECT_EQ(RegSetValueEx(readOnly, "TargetUser", REG_SZ, &byte, 1), EACCES);
    EXPECT_EQ(RegDeleteValue(readOnly, "TargetUser"), EACCES);
    EXPECT_EQ(GetLastError(), EACCES);
    // Success here also shows that the refused delete above left the value in place.
    EXPECT_EQ(RegDeleteValue(writeOnly, "TargetUser"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(writeOnly, "TargetUser"), ENOENT);
    RegCloseKey(writeOnly);
    RegCloseKey(readOnly);
}

TEST_F(RegistryTest, WritersAtOnceNeverLeaveATornValue) {
    // Two copies of the program replace one value over and over with data of different
    // lengths; every read sees one whole value.
    const Value a{REG_BINARY, std::string(1000, 'a')};
    // The two differ in type, length and letter, so the type of one joined to data of the other
    // equals neither.
    const Value b{REG_SZ, std::string(5000, 'b')};
    // Written before the writers start, so even the first read finds a value.
    ASSERT_EQ(set(kUserKey, "Shared", a), ERROR_SUCCESS);
    std::vector<pid_t> writers;
    for (const Value* mine : {&a, &b}) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child must leave through _exit: returning would carry it into the remaining tests
        // and have it remove the temporary folder its parent still uses. Its exit status carries
        // the result, as a failed expectation in the child would not reach the parent.
        if (pid == 0) {
            bool ok = true;
            for (int i = 0; i < 300 && ok; ++i) ok = set(kUserKey, "Shared", *mine) == ERROR_SUCCESS;
            ::_exit(ok ? 0 : 1);
        }
        writers.push_back(pid);
    }
    int reads = 0;
    while (!writers.empty()) {
        // One call, so type and data come from one read of the value.
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyEx(kUserKey, KEY_READ, &key), ERROR_SUCCESS);
        Value value;
        // Room for the longer value, 5000 bytes, so a read never ends in ERROR_MORE_DATA.
        value.data.assign(8192, '\0');
        std::uint32_t size = std::uint32_t(value.data.size());
        ASSERT_EQ(RegQueryValueEx(key, "Shared", &value.type,
                                  reinterpret_cast<std::uint8_t*>(value.data.data()), &size),
                  ERROR_SUCCESS);
        RegCloseKey(key);
        value.data.resize(size);
        ASSERT_TRUE(value == a || value == b) << "read " << size << " bytes";
        ++reads;
        // WNOHANG makes waitpid return 0 while a writer still runs, which keeps it in the list. A
        // finished one is reaped and dropped, and the reading stops when both are gone.
        std::erase_if(writers, [](pid_t pid) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) != pid) return false;
            EXPECT_EQ(status, 0) << "a writer failed";
            return true;
        });
    }
    EXPECT_GT(reads, 0);
    // No temporary file is left behind.
    for (const auto& path : tree()) EXPECT_EQ(fs::path(path).filename().string().rfind("t.", 0), std::string::npos) << path;
}

TEST_F(RegistryTest, UnwritableStoreGivesTheErrorCode) {
    // Tests run as root, so a file where a folder belongs stands in for a folder we cannot write.
    std::ofstream(config()).put('x');
    // The configuration folder's path now names a file, so no folder can be made below it.
    EXPECT_EQ(create(kServerKey, REG_OPTION_NON_VOLATILE), ENOTDIR);
    EXPECT_EQ(GetLastError(), ENOTDIR);

    fs::create_directories(runtime() + "/tarnlight");
    // The same one level down in the other tree: the store's folder exists, but the first part of
    // the key is a file.
    std::ofstream(runtime() + "/tarnlight/k.software").put('x');
    EXPECT_EQ(create(kUserKey, REG_OPTION_VOLATILE), ENOTDIR);

    // A key removed behind an open handle.
    fs::remove(runtime() + "/tarnlight/k.software");
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(kUserKey, REG_OPTION_VOLATILE, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    fs::remove_all(runtime() + "/tarnlight/k.software");
    const std::uint8_t byte = 1;
    // An open handle does not keep its key alive, and a write through it does not make the folder
    // again.
    EXPECT_EQ(RegSetValueEx(key, "TargetUser", REG_SZ, &byte, 1), ENOENT);
    RegCloseKey(key);
}

TEST_F(RegistryTest, DamagedValueFileIsAnErrorNotACrash) {
    ASSERT_EQ(set(kUserKey, "TargetUser", {REG_SZ, "x"}), ERROR_SUCCESS);
    std::ofstream(runtime() + "/tarnlight/k.software/k.orbeck/k.tarnlight/v.targetuser",
                  std::ios::trunc).write("\x01\x00", 2);
    HKEY key = nullptr;
    // The key still opens, since the damage is in the value's file: two bytes, where the type
    // alone takes four. It shows only when the value is read.
    ASSERT_EQ(RegOpenKeyEx(kUserKey, KEY_READ, &key), ERROR_SUCCESS);
    std::uint32_t size = 0;
    EXPECT_EQ(RegQueryValueEx(key, "TargetUser", nullptr, nullptr, &size), EIO);
    RegCloseKey(key);
}

TEST(RegistryValueFile, ParsesAnyBytes) {
    // The type is the first four bytes, lowest first: 01 02 03 04 gives 0x04030201, and ab is left
    // as data. Three bytes hold no whole type and give nothing, while exactly four are a valid
    // value with no data. The literal is split before ab because those letters would otherwise be
    // read as part of the hex escape.
    const struct {
        const char* name;
        std::string bytes;
        std::optional<std::uint32_t> type;
        std::string data;
    } cases[] = {
        {"empty", "", std::nullopt, ""},
        {"short_type", std::string("\x01\x00\x00", 3), std::nullopt, ""},
        {"type_only", std::string("\x04\x00\x00\x00", 4), REG_DWORD, ""},
        {"little_endian_type", std::string("\x01\x02\x03\x04" "ab", 6), 0x04030201u, "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = ParseValueFile({reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size()});
        ASSERT_EQ(parsed.has_value(), c.type.has_value());
        if (!parsed) continue;
        EXPECT_EQ(parsed->type, *c.type);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(parsed->data.data()), parsed->data.size()), c.data);
    }
}

// Without XDG_RUNTIME_DIR the volatile tree sits in a private folder under the temporary
// folder, which anyone could have made first.
class RuntimeFallbackTest : public RegistryTest {
protected:
    void SetUp() override {
        // Must run first: it sets root_, used below, and the variable that is then taken away.
        RegistryTest::SetUp();
        env_.unset("XDG_RUNTIME_DIR");
        // Keeps the fallback inside the test's own root, away from the machine's shared temporary
        // folder.
        env_.set("TMPDIR", root_);
        fallback_ = root_ + "/runtime-" + UserName();
    }
    static std::string UserName();
    std::string fallback_;
};

std::string RuntimeFallbackTest::UserName() {
    // Has to arrive at the same name as the store does. A user id with no account entry is named
    // by its number.
    const passwd* entry = ::getpwuid(geteuid());
    return entry ? entry->pw_name : std::to_string(geteuid());
}

TEST_F(RuntimeFallbackTest, CreatesAPrivateFolder) {
    ASSERT_EQ(set(kUserKey, "TargetUser", {REG_SZ, "x"}), ERROR_SUCCESS);
    struct stat st{};
    // lstat does not follow links, so a symlink to a folder would fail the check below.
    ASSERT_EQ(::lstat(fallback_.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_TRUE(fs::exists(fallback_ + "/tarnlight/k.software/k.orbeck/k.tarnlight/v.targetuser"));
}

TEST_F(RuntimeFallbackTest, DistrustsAFolderSomeoneElseMade) {
    fs::create_directories(root_ + "/elsewhere");
    // What is not a real folder gives ENOTDIR, and a folder of another owner EACCES. One's own
    // folder is accepted even when open to all, but its mode must be narrowed.
    const struct {
        const char* name;
        std::function<void()> prepare;
        long expected;
    } cases[] = {
        {"symlink_to_elsewhere", [&] { fs::create_directory_symlink(root_ + "/elsewhere", fallback_); }, ENOTDIR},
        {"a_file", [&] { std::ofstream(fallback_).put('x'); }, ENOTDIR},
        {"other_owner", [&] { fs::create_directory(fallback_); ASSERT_EQ(::chown(fallback_.c_str(), 65534, 65534), 0); }, EACCES},
        {"own_but_open_to_all", [&] { fs::create_directory(fallback_); ::chmod(fallback_.c_str(), 0777); }, ERROR_SUCCESS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Skipped before prepare runs, so there is nothing to clean up.
        if (std::string(c.name) == "other_owner" && geteuid() != 0) continue;  // chown needs root
        c.prepare();
        EXPECT_EQ(set(kUserKey, "TargetUser", {REG_SZ, "x"}), c.expected);
        // Nothing may have been written through the symlink.
        EXPECT_TRUE(fs::is_empty(root_ + "/elsewhere"));
        struct stat st{};
        if (c.expected == ERROR_SUCCESS) {
            ASSERT_EQ(::lstat(fallback_.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0700u);  // tightened before use
        }
        // Frees the name for the next row. For the symlink this removes the link itself, so its
        // target stays for the later checks.
        fs::remove_all(fallback_);
    }
}

}  // namespace
