/*
 * Puts shell scripts under the names of outside programs into a temporary folder, so a test can
 * see what was started without running the real thing. A test steers them through small files in
 * the root, such as exit.ssh or delay.ssh. The scripts read these on each run, so a new setting
 * needs no rewritten stub. PathGuard replaces PATH for as long as it lives and then puts the old
 * state back.
 */
#include "support/stub_programs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// The stubs call only shell built-ins and absolute paths: PATH holds nothing but the stubs.
std::string stubScript(const std::string& root, bool terminal) {
    // A run is logged only after its delay and hold are over, and before its output appears. The
    // hold gives up after 400 rounds of 0.05 s, about 20 seconds, so a forgotten release() cannot
    // block forever. Octal 037 separates the arguments and 036 ends the record, so spaces and
    // newlines inside an argument survive.
    std::string s =
        "#!/bin/sh\n"
        "# Test stand-in: records its name and arguments, contacts nothing.\n"
        "root='" + root + "'\n"
        "name=${0##*/}\n"
        "if [ -f \"$root/delay.$name\" ]; then read -r d < \"$root/delay.$name\"; /bin/sleep \"$d\"; fi\n"
        "i=0; while [ -f \"$root/hold.$name\" ] && [ $i -lt 400 ]; do /bin/sleep 0.05; i=$((i + 1)); done\n"
        "US=$(printf '\\037')\n"
        "line=$name\n"
        "for a in \"$@\"; do line=\"$line$US$a\"; done\n"
        "printf '%s\\036\\n' \"$line\" >> \"$root/invocations.log\"\n"
        "if [ -f \"$root/output.$name\" ]; then /bin/cat \"$root/output.$name\"; fi\n"
        "code=0\n"
        "if [ -f \"$root/exit.$name\" ]; then read -r code < \"$root/exit.$name\"; fi\n"
        "if [ -f \"$root/exit.$name.$1\" ]; then read -r code < \"$root/exit.$name.$1\"; fi\n";
    // Skips its own options up to -e and runs the rest as a command, but exits with the code set
    // for the terminal, not the command's. "xterm -T x -e ssh dev1" logs xterm first and then the
    // ssh stub.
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

std::string MakeStubRoot() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tarnlight-stubs-XXXXXX").string();
    // mkdtemp() replaces the X's in place, so tmpl holds the real folder name afterwards.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    return tmpl;
}

}  // namespace

const std::vector<std::string>& StubPrograms::standardNames() {
    static const std::vector<std::string> names{"telnet", "ssh", "xdg-open", "xfreerdp",
                                                "gio", "tarnlight-smb-login",
                                                "x-terminal-emulator", "xterm"};
    return names;
}

StubPrograms::StubPrograms() : root_(MakeStubRoot()), log_(root_ + "/invocations.log") {
    // The log and the control files stay one level up, out of the folder with the programs.
    bin_ = root_ + "/bin";
    std::filesystem::create_directory(bin_);
    for (const auto& name : standardNames()) add(name);
}

StubPrograms::~StubPrograms() {
    // With an error_code a failed removal does not throw, which would end the program from a
    // destructor.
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
    // The mode is set before this, so the stub is already executable when it appears under its
    // name.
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
    // create_symlink() fails on a name that exists. A stub reached through the link logs linkName,
    // since it takes its name from $0.
    remove(linkName);
    std::filesystem::create_symlink(target, pathOf(linkName));
}

void StubPrograms::setExitCode(const std::string& name, int code) {
    writeFile(root_ + "/exit." + name, std::to_string(code) + "\n");
}

// Wins over the code set for the name alone, because the script reads this file last: with 1 for
// gio and 2 for gio with "mount", "gio mount x" exits with 2 and "gio list" with 1.
void StubPrograms::setExitCode(const std::string& name, const std::string& firstArg, int code) {
    writeFile(root_ + "/exit." + name + "." + firstArg, std::to_string(code) + "\n");
}

void StubPrograms::setDelay(const std::string& name, std::chrono::milliseconds delay) {
    std::ostringstream s;
    // Seconds with three decimals, digit by digit to keep the zeros: 1250 ms gives 1.250 and 50 ms
    // gives 0.050.
    s << delay.count() / 1000 << '.' << (delay.count() % 1000) / 100 << (delay.count() % 100) / 10
      << delay.count() % 10 << '\n';
    writeFile(root_ + "/delay." + name, s.str());
}

void StubPrograms::setOutput(const std::string& name, const std::string& text) {
    writeFile(root_ + "/output." + name, text);
}

void StubPrograms::clearOutput(const std::string& name) {
    std::error_code ec;
    std::filesystem::remove(root_ + "/output." + name, ec);
}

// The script tests only whether the file exists, so it can be empty.
void StubPrograms::hold(const std::string& name) { writeFile(root_ + "/hold." + name, ""); }

void StubPrograms::release(const std::string& name) {
    std::error_code ec;
    std::filesystem::remove(root_ + "/hold." + name, ec);
}

PathGuard::PathGuard(const std::string& folder) {
    // hadPath_ tells an unset PATH from an empty one. The value is copied because the setenv()
    // below may invalidate the pointer.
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
