#include "support/stub_programs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

// A record is the fields joined by 0x1F and ended by 0x1E and a newline; a stub writes it
// with one append so records of stubs running at once never interleave.
constexpr char kFieldSeparator = '\x1f';
constexpr const char* kRecordEnd = "\x1e\n";

// The stubs call only shell built-ins and absolute paths: PATH holds nothing but the stubs.
std::string stubScript(const std::string& root, bool terminal) {
    std::string s =
        "#!/bin/sh\n"
        "# Test stand-in: records its name and arguments, contacts nothing.\n"
        "root='" + root + "'\n"
        "name=${0##*/}\n"
        "if [ -f \"$root/delay.$name\" ]; then read -r d < \"$root/delay.$name\"; /bin/sleep \"$d\"; fi\n"
        "US=$(printf '\\037')\n"
        "line=$name\n"
        "for a in \"$@\"; do line=\"$line$US$a\"; done\n"
        "printf '%s\\036\\n' \"$line\" >> \"$root/invocations.log\"\n"
        "code=0\n"
        "if [ -f \"$root/exit.$name\" ]; then read -r code < \"$root/exit.$name\"; fi\n"
        "if [ -f \"$root/exit.$name.$1\" ]; then read -r code < \"$root/exit.$name.$1\"; fi\n";
    if (terminal) {
        // No key ever comes from the test's own input: a window kept open closes at once.
        s += "while [ $# -gt 0 ]; do\n"
             "  if [ \"$1\" = -e ]; then shift; \"$@\" </dev/null; exit \"$code\"; fi\n"
             "  shift\n"
             "done\n";
    }
    s += "exit \"$code\"\n";
    return s;
}

// Terminals run what follows -e; mlterm (no -T) and urxvt stand for users' own terminals.
bool isTerminal(const std::string& name) {
    return name == "x-terminal-emulator" || name == "xterm" || name == "mlterm" || name == "urxvt";
}

std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(sep, start);
        out.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

}  // namespace

void PrintTo(const Invocation& invocation, std::ostream* out) {
    *out << invocation.program << " [";
    for (std::size_t i = 0; i < invocation.args.size(); ++i)
        *out << (i ? ", " : "") << std::quoted(invocation.args[i]);
    *out << "]";
}

const std::vector<std::string>& StubPrograms::standardNames() {
    static const std::vector<std::string> names{"telnet", "ssh", "xdg-open", "xfreerdp",
                                                "gio", "x-terminal-emulator", "xterm"};
    return names;
}

StubPrograms::StubPrograms() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tarnlight-stubs-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    root_ = tmpl;
    bin_ = root_ + "/bin";
    std::filesystem::create_directory(bin_);
    for (const auto& name : standardNames()) add(name);
}

StubPrograms::~StubPrograms() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void StubPrograms::writeFile(const std::string& path, const std::string& text) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
}

void StubPrograms::add(const std::string& name) {
    const std::string path = pathOf(name);
    // Write under another name and rename: a stub may be running while the test edits.
    writeFile(path + ".new", stubScript(root_, isTerminal(name)));
    ::chmod((path + ".new").c_str(), 0755);
    std::filesystem::rename(path + ".new", path);
}

void StubPrograms::remove(const std::string& name) {
    std::error_code ec;
    std::filesystem::remove(pathOf(name), ec);
}

void StubPrograms::makeNotExecutable(const std::string& name) {
    ::chmod(pathOf(name).c_str(), 0644);
}

void StubPrograms::link(const std::string& linkName, const std::string& target) {
    remove(linkName);
    std::filesystem::create_symlink(target, pathOf(linkName));
}

void StubPrograms::setExitCode(const std::string& name, int code) {
    writeFile(root_ + "/exit." + name, std::to_string(code) + "\n");
}

void StubPrograms::setExitCode(const std::string& name, const std::string& firstArg, int code) {
    writeFile(root_ + "/exit." + name + "." + firstArg, std::to_string(code) + "\n");
}

void StubPrograms::setDelay(const std::string& name, std::chrono::milliseconds delay) {
    std::ostringstream s;
    s << delay.count() / 1000 << '.' << (delay.count() % 1000) / 100 << (delay.count() % 100) / 10
      << delay.count() % 10 << '\n';
    writeFile(root_ + "/delay." + name, s.str());
}

void StubPrograms::clearLog() {
    std::error_code ec;
    std::filesystem::remove(root_ + "/invocations.log", ec);
}

std::vector<Invocation> StubPrograms::read() const {
    std::ifstream in(root_ + "/invocations.log", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Invocation> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(kRecordEnd, start);
        if (end == std::string::npos) break;  // no record, or one still being written
        std::vector<std::string> fields = split(text.substr(start, end - start), kFieldSeparator);
        Invocation inv;
        inv.program = fields.front();
        inv.args.assign(fields.begin() + 1, fields.end());
        out.push_back(std::move(inv));
        start = end + 2;
    }
    return out;
}

std::vector<Invocation> StubPrograms::waitFor(std::size_t count,
                                              std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto records = read();
        if (records.size() >= count || std::chrono::steady_clock::now() >= deadline)
            return records;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

PathGuard::PathGuard(const std::string& folder) {
    if (const char* old = std::getenv("PATH")) {
        hadPath_ = true;
        oldPath_ = old;
    }
    ::setenv("PATH", folder.c_str(), 1);
}

PathGuard::~PathGuard() {
    if (hadPath_)
        ::setenv("PATH", oldPath_.c_str(), 1);
    else
        ::unsetenv("PATH");
}
