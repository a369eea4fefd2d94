/*
 * Turns the command line into an AnnounceOptions, or into an error text. ParseAnnounceOptions
 * walks the arguments once: the flags without a value are set on the spot, and any other word is
 * split and looked up in the Setters table, whose function checks the value and stores it. Text
 * and Number build such functions for the common kinds of value. Rules that involve two options
 * are applied after the walk, so the order of the arguments does not matter to them. The first
 * failure ends the parse and leaves in place what earlier options have stored.
 */
#include "announce_options.h"

#include "discovery/announcement.h"
#include "option_word.h"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>

namespace {

// The message in Text spells this limit out as 63, so the two have to change together.
constexpr int kMaxText = discovery::kTextFieldSize - 1;
constexpr long kMaxDatagram = 65507;  // the largest UDP payload over IPv4

// Accepts a whole decimal number within low and high, both included, and writes value only on
// success. "12x" fails because strtol stops at the x; leading blanks and a plus sign pass, as
// strtol skips them.
bool ParseNumber(const std::string& text, long low, long high, long& value) {
    // strtol would turn an empty text into 0 with end at the terminator, which would pass for a
    // number.
    if (text.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so an old error would reject
    // a good number.
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Six two-digit hex octets joined by colons or dashes.
bool ParseMac(const std::string& text, std::array<std::uint8_t, 6>& mac) {
    // Six pairs of digits and five separators make 17 characters; with that settled, the indexes
    // below, at most 16, stay inside the text.
    if (text.size() != 17) return false;
    for (std::size_t k = 0; k < 6; ++k) {
        const int high = HexDigit(text[3 * k]);
        const int low = HexDigit(text[3 * k + 1]);
        if (high < 0 || low < 0) return false;
        // The last octet has no separator after it. Each separator is checked alone, so colons and
        // dashes may be mixed.
        if (k < 5 && text[3 * k + 2] != ':' && text[3 * k + 2] != '-') return false;
        // "1A" gives 1 * 16 + 10 = 26. Octets are stored as they are read, so a bad later one
        // leaves mac partly changed.
        mac[k] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return true;
}

using Setter = std::function<bool(const std::string& value, AnnounceOptions&, std::string& error)>;

// The returned function keeps the name pointer and not a copy, so name must outlive it, as the
// string literals in the table do. The limit counts bytes: a character that takes two in UTF-8
// counts twice.
Setter Text(std::string AnnouncementFields::*field, const char* name) {
    return [field, name](const std::string& v, AnnounceOptions& o, std::string& error) {
        if (static_cast<int>(v.size()) > kMaxText) {
            error = std::string(name) + " is longer than 63 characters";
            return false;
        }
        o.fields.*field = v;
        return true;
    };
}

// The range is checked before put is called, which is why the narrowing casts in the table lose
// nothing: a port, for example, is at most 65535 when it becomes a 16-bit number.
Setter Number(long low, long high, const char* name, std::function<void(AnnounceOptions&, long)> put) {
    return [=](const std::string& v, AnnounceOptions& o, std::string& error) {
        long n = 0;
        if (!ParseNumber(v, low, high, n)) {
            error = std::string(name) + " must be a number from " + std::to_string(low) + " to " +
                    std::to_string(high) + ", not '" + v + "'";
            return false;
        }
        put(o, n);
        return true;
    };
}

// Built on the first call and kept from then on. An option that takes a value needs an entry here
// and its lines in AnnounceUsage; one without a value is handled in ParseAnnounceOptions instead.
const std::map<std::string, Setter>& Setters() {
    static const std::map<std::string, Setter> setters = {
        {"--name", Text(&AnnouncementFields::deviceName, "--name")},
        {"--info", Text(&AnnouncementFields::deviceInfo, "--info")},
        {"--ident", Text(&AnnouncementFields::ident, "--ident")},
        {"--mac",
         [](const std::string& v, AnnounceOptions& o, std::string& error) {
             if (ParseMac(v, o.fields.mac)) return true;
             error = "--mac must be six hex octets such as 02:1A:2B:3C:4D:5E, not '" + v + "'";
             return false;
         }},
        {"--address-text",
         [](const std::string& v, AnnounceOptions& o, std::string& error) {
             // The address text may fill its field to the last byte, unlike the fields set through
             // Text, which stop one short.
             if (static_cast<int>(v.size()) > discovery::kAddressTextSize) {
                 error = "--address-text is longer than 16 characters";
                 return false;
             }
             o.fields.addressText = v;
             return true;
         }},
        {"--length", Number(0, kMaxDatagram, "--length", [](AnnounceOptions& o, long n) { o.fields.length = static_cast<int>(n); })},
        {"--host", [](const std::string& v, AnnounceOptions& o, std::string&) { o.host = v; return true; }},
        {"--port", Number(1, 65535, "--port", [](AnnounceOptions& o, long n) { o.port = static_cast<std::uint16_t>(n); })},
        {"--from", [](const std::string& v, AnnounceOptions& o, std::string&) { o.from = v; return true; }},
        {"--count", Number(1, 10000000, "--count", [](AnnounceOptions& o, long n) { o.count = n; })},
        {"--interval", Number(0, 3600000, "--interval", [](AnnounceOptions& o, long n) { o.intervalMs = n; })},
    };
    return setters;
}

}  // namespace

bool ParseAnnounceOptions(const std::vector<std::string>& args, AnnounceOptions& options,
                          std::string& error) {
    // Remembers that --length was named, because the number alone cannot tell a chosen length from
    // the default.
    bool lengthGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Help does not end the parse: a bad argument after it still makes the whole call fail.
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        if (name == "--version") {
            options.version = true;
            continue;
        }
        if (name == "--vary-source") {
            options.varySource = true;
            continue;
        }
        const OptionWord option = SplitOptionWord(name);
        const auto setter = Setters().find(option.name);
        if (setter == Setters().end()) {
            error = "unknown option '" + option.name + "'";
            return false;
        }
        std::string value;
        if (!TakeOptionValue(option, args, i, value, error)) return false;
        if (!setter->second(value, options, error)) return false;
        lengthGiven = lengthGiven || option.name == "--length";
    }
    // An explicit length wins wherever it stands: "--length 100 --address-text X" and the reverse
    // order both keep 100, while --address-text alone raises the length to the text form's.
    if (options.fields.addressText && !lengthGiven) options.fields.length = discovery::kAnnouncementTextLength;
    // Checked after the loop so that --from may follow --vary-source. An empty --from counts as
    // not given.
    if (options.varySource && options.from.empty()) {
        error = "--vary-source needs --from";
        return false;
    }
    return true;
}

const char* AnnounceUsage() {
    // The limits and defaults are written out by hand here, so a change to a constant or to a
    // range in the table has to be repeated in this text.
    return "Usage: tarnlight-announce [options]\n"
           "Sends the announcement datagram a board sends, so Tarnlight can be tried without boards.\n"
           "\n"
           "  --name TEXT          device name, bytes 0-63 (at most 63 characters; default \"Simulated board\")\n"
           "  --info TEXT          device info, bytes 64-127; \"ARM64\" offers SSH, SFTP, SMB and Remote\n"
           "                       Desktop, anything else Telnet and FTP (default \"ARM64\")\n"
           "  --ident TEXT         host name, bytes 128-191; the list shows it (default \"simboard\")\n"
           "  --mac XX:XX:XX:XX:XX:XX\n"
           "                       MAC address, bytes 192-197 (default 02:00:00:00:00:01)\n"
           "  --address-text TEXT  the board's address as text at bytes 200-215 (at most 16 characters);\n"
           "                       sends 216 bytes, the one length whose address is read from the text\n"
           "  --length N           datagram length in bytes, 0 to 65507 (default 200, or 216 with\n"
           "                       --address-text); shorter cuts fields off, longer pads with zeros\n"
           "  --host HOST          where to send, also a broadcast address as boards use, such as\n"
           "                       192.168.1.255 (default 127.0.0.1)\n"
           "  --port N             UDP port, 1 to 65535 (default 4242)\n"
           "  --from ADDRESS       local address to send from, such as 127.0.0.7; the receiver lists a\n"
           "                       board under the sender's address unless the text form is used\n"
           "  --vary-source        with --count: the k-th datagram is sent from the --from address plus k\n"
           "                       (127.0.0.0/8 makes that many distinct boards on one machine)\n"
           "  --count N            how many datagrams to send (default 1)\n"
           "  --interval MS        pause between datagrams in milliseconds (default 0)\n"
           "  --version            the program's version\n"
           "  --help               this text\n"
           "\n"
           "Exit status: 0 when every datagram was sent, 1 when sending failed, 2 for bad arguments\n"
           "(nothing is sent).\n";
}
