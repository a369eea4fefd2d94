/*
 * Reads back the records that stub programs append to a log file, and prints them for failed
 * tests. Polling parses the whole file afresh each time, so nothing is cached between calls. A
 * missing file reads as no records, which is why clearing can simply delete it.
 */
#include "support/client_log.h"

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <ostream>
#include <thread>

namespace {

constexpr char kFieldSeparator = '\x1f';
constexpr const char* kRecordEnd = "\x1e\n";

// Keeps empty fields, so empty arguments survive: "a", separator, separator, "b" gives "a", "",
// "b". Even empty text yields one field, which read() relies on when it takes the front.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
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

std::vector<Invocation> ClientLog::read() const {
    std::ifstream in(path_, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Invocation> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(kRecordEnd, start);
        if (end == std::string::npos) break;  // no record, or one still being written
        std::vector<std::string> fields = Split(text.substr(start, end - start), kFieldSeparator);
        Invocation invocation;
        invocation.program = fields.front();
        invocation.args.assign(fields.begin() + 1, fields.end());
        out.push_back(std::move(invocation));
        // Skips both characters of kRecordEnd; the 2 must follow its length.
        start = end + 2;
    }
    return out;
}

std::vector<Invocation> ClientLog::waitFor(std::size_t count, std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto records = read();
        // The log is read before the clock is checked, so even a zero timeout gets one read.
        if (records.size() >= count || std::chrono::steady_clock::now() >= deadline) return records;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void ClientLog::clear() { std::remove(path_.c_str()); }
