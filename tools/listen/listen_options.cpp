/*
 * Turns the arguments of tarnlight-listen into a ListenOptions. ParseListenOptions walks the words
 * once, setting flags directly and sending each value through the parser for its kind, which
 * checks the range and stores the result. Rules that tie options to each other are checked after
 * the walk, so the order on the command line does not matter. The first problem ends the parse
 * with a one-line error, and the options may then be partly filled.
 */
#include "listen_options.h"

#include "option_word.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>

namespace {

// Options that take no value.
const std::map<std::string, bool ListenOptions::*> kFlags = {
    {"--help", &ListenOptions::help},
    {"-h", &ListenOptions::help},
    {"--version", &ListenOptions::version},
    {"--json", &ListenOptions::json},
    {"--watch", &ListenOptions::watch},
};

// Options that take a value.
const char* const kValued[] = {"--port",    "--timeout", "--filter", "--silent-after", "--publish",
                               "--site",    "--login",   "--ca",     "--expiry"};

// The error text for --expiry spells this limit out as a number, so the two have to change
// together.
constexpr long kLongestExpiry = 604800;  // a week: a relay gone longer is surely gone

// 2147483 s is 2147483000 ms, just under the largest 32-bit int, 2147483647; one second more would
// overflow it.
constexpr double kLongestTimeout = 2147483.0;  // seconds whose milliseconds fit an int

bool ParsePort(const std::string& text, std::uint16_t& port) {
    if (text.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure.
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    // The end pointer must have reached the terminator, which refuses trailing text: "80x" stops
    // at the x. The range check also makes the narrowing below lossless.
    if (errno != 0 || *end != '\0' || parsed < 1 || parsed > 65535) return false;
    port = static_cast<std::uint16_t>(parsed);
    return true;
}

// Seconds, fractions allowed ("0.5"); more than 0.
bool ParseSeconds(const std::string& text, int& milliseconds) {
    // strtod would skip a leading space and take a sign, so these are refused before it runs.
    if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ') return false;
    errno = 0;
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan" as numbers, which the finite check turns away; the upper
    // limit keeps the conversion to int below in range.
    if (errno != 0 || *end != '\0' || !std::isfinite(seconds) || seconds <= 0 ||
        seconds > kLongestTimeout)
        return false;
    // A tiny positive time rounds to 0 and is raised to 1 ms, so that the result stays above 0:
    // 0.0001 gives 1, 0.5 gives 500.
    milliseconds = std::max(1, static_cast<int>(std::lround(seconds * 1000)));
    return true;
}

// Whole seconds, at least 3 so that a third of it (when a board is published again) is one.
bool ParseExpiry(const std::string& text, int& seconds) {
    // Requiring a digit first rules out the spaces and signs that strtol would accept.
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < 3 || parsed > kLongestExpiry) return false;
    seconds = static_cast<int>(parsed);
    return true;
}

// The relay's options make sense only together: a broker needs a site, and the rest a broker.
bool CheckPublishOptions(const ListenOptions& options, bool expiryGiven, std::string& error) {
    // An empty string means not given, so --site with an empty value ends here as well.
    if (!options.publishUrl.empty() && options.site.empty()) {
        error = "--publish needs --site NAME, the name this network's boards are published under";
        return false;
    }
    // Names only the first relay option found, in this fixed order: with both --ca and --expiry
    // but no --publish, the error is about --ca. Expiry needs its own flag because its number
    // alone does not tell whether the user gave it.
    const char* stray = !options.site.empty()      ? "--site"
                        : !options.loginFile.empty() ? "--login"
                        : !options.caFile.empty()    ? "--ca"
                        : expiryGiven                ? "--expiry"
                                                     : nullptr;
    if (options.publishUrl.empty() && stray) {
        error = std::string(stray) + " is for --publish only";
        return false;
    }
    return true;
}

}  // namespace

bool ParseListenOptions(const std::vector<std::string>& args, ListenOptions& options,
                        std::string& error) {
    bool expiryGiven = false;
    // TakeOptionValue moves i past a value that stands in its own word, so the loop does not read
    // that word as an option.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Flags are matched on the whole word, so --json=1 is not one; it goes on to the split and
        // ends as an unknown option. A flag such as --help does not stop the walk, and a bad
        // argument after it still fails.
        if (const auto flag = kFlags.find(name); flag != kFlags.end()) {
            options.*flag->second = true;
            continue;
        }
        const OptionWord option = SplitOptionWord(name);
        // The table decides which names may take a value; a new option needs an entry here as well
        // as its handling below.
        if (std::find(std::begin(kValued), std::end(kValued), option.name) == std::end(kValued)) {
            // A word with a leading dash is reported by its name alone, without an inline value;
            // any other word is shown whole.
            error = name.rfind("-", 0) == 0 ? "unknown option '" + option.name + "'"
                                            : "unexpected argument '" + name + "'";
            return false;
        }
        std::string value;
        // The next word is taken as the value whatever it looks like: in "--filter --json" the
        // filter is --json.
        if (!TakeOptionValue(option, args, i, value, error)) return false;
        // The parser runs only when the name matches, and it stores the port itself on success;
        // the tests below work the same way.
        if (option.name == "--port" && !ParsePort(value, options.port)) {
            error = "--port must be a number from 1 to 65535, not '" + value + "'";
            return false;
        }
        if (option.name == "--timeout" && !ParseSeconds(value, options.timeoutMs)) {
            error = "--timeout must be a number of seconds above 0, such as 5 or 0.5, not '" + value + "'";
            return false;
        }
        if (option.name == "--silent-after" && !ParseSeconds(value, options.silentAfterMs)) {
            error = "--silent-after must be a number of seconds above 0, such as 120 or 0.5, not '" + value + "'";
            return false;
        }
        // Remembered apart from the number, so that the check against --watch can tell a given
        // threshold from the default.
        if (option.name == "--silent-after") options.silentAfterGiven = true;
        if (option.name == "--expiry" && !ParseExpiry(value, options.expirySeconds)) {
            error = "--expiry must be a whole number of seconds from 3 to 604800, not '" + value + "'";
            return false;
        }
        if (option.name == "--expiry") expiryGiven = true;
        // Refused here because CheckPublishOptions reads an empty address as no --publish at all,
        // and the program would then run without publishing.
        if (option.name == "--publish" && value.empty()) {
            error = "--publish needs the broker's address, such as mqtts://broker.example:8883";
            return false;
        }
        // These texts are stored as they come, and a repeated option overwrites the earlier value.
        // The site name, broker address and files are examined later, in BoardPublisher::Make.
        if (option.name == "--filter") options.filter = value;
        if (option.name == "--publish") options.publishUrl = value;
        if (option.name == "--site") options.site = value;
        if (option.name == "--login") options.loginFile = value;
        if (option.name == "--ca") options.caFile = value;
    }
    if (!CheckPublishOptions(options, expiryGiven, error)) return false;
    // Also waits for the end of the walk, so --silent-after may stand before --watch.
    if (options.silentAfterGiven && !options.watch) {
        error = "--silent-after is for --watch only";
        return false;
    }
    return true;
}

const char* ListenUsage() {
    // One string literal joined from adjacent pieces, so the pointer stays valid for the whole run
    // and nobody frees it. Defaults and limits are written out by hand and must follow any change
    // to the values the code uses.
    return "Usage: tarnlight-listen [--json] [--watch [--silent-after SECONDS]] [--filter TEXT]\n"
           "                        [--timeout SECONDS] [--port N]\n"
           "       tarnlight-listen --publish URL --site NAME [--login FILE] [--ca FILE]\n"
           "                        [--expiry SECONDS] [other options as above]\n"
           "Lists the boards that announce themselves on UDP port 4242, one line per board as it is\n"
           "first heard: IP address, MAC address, host name, info text and device name. Needs no\n"
           "display; the firewall must let UDP port 4242 in.\n"
           "\n"
           "  --json               one JSON object a line, with the keys address, mac, hostName,\n"
           "                       info and deviceName, instead of columns under a heading\n"
           "  --filter TEXT        only the boards whose host name, address, MAC, info text or\n"
           "                       device name contains TEXT, letter case not significant (as the\n"
           "                       filter field of Tarnlight's window)\n"
           "  --watch              JSON lines, one per board when it is first heard (\"event\":\"heard\"),\n"
           "                       when it goes silent (\"silent\") and when it is heard again after\n"
           "                       that (\"back\"): the keys of --json plus event, time (of the\n"
           "                       event), firstHeard and lastHeard, times in UTC\n"
           "                       (2026-12-17T04:29:30Z)\n"
           "  --silent-after SECONDS\n"
           "                       with --watch: a board not heard for longer than this is silent\n"
           "                       (default 120, as in Tarnlight's window)\n"
           "  --timeout SECONDS    end after this many seconds (fractions allowed); without it the\n"
           "                       program listens until interrupted (Ctrl+C, SIGINT or SIGTERM)\n"
           "  --port N             UDP port to listen on, 1 to 65535 (default 4242)\n"
           "  --version            the program's version\n"
           "  --help               this text\n"
           "\n"
           "Relaying to an MQTT broker, so that Tarnlight on other networks lists these boards:\n"
           "  --publish URL        also publish each board heard (the keys of --json with\n"
           "                       firstHeard, lastHeard and site) as a retained message under\n"
           "                       tarnlight/NAME/<MAC, or address for a zero MAC>; URL is\n"
           "                       mqtt://host[:port] (1883) or mqtts://host[:port] (8883, TLS)\n"
           "  --site NAME          the site's name in the topics: 1 to 32 of A-Z a-z 0-9 . _ -\n"
           "  --login FILE         the broker's user and password, as lines 'user = NAME' and\n"
           "                       'password = SECRET' in a file only you can read (chmod 600)\n"
           "  --ca FILE            with mqtts: the CA certificate to trust (default: the system's)\n"
           "  --expiry SECONDS     a board published lasts this long unless heard again\n"
           "                       (default 300); it is published again after a third of it\n"
           "Connections, losses (with when the next try is) and refusals by the broker are\n"
           "reported on standard error; the program connects again by itself. Every board heard is\n"
           "published, whatever --filter prints.\n"
           "\n"
           "Exit status: 0 when the time ran out or the program was interrupted, 1 when the port\n"
           "could not be opened (another program, such as a running Tarnlight, may hold it) or\n"
           "receiving failed, 2 for bad arguments (also a bad broker address, site or login file).\n";
}
