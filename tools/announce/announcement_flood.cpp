#include "announcement_flood.h"

#include "discovery/announcement.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

namespace {

// SplitMix64: cheap to seed per datagram, good enough to scatter bytes.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

// Texts that are not four numbers 0-255 joined by dots: the sender's address stands instead.
constexpr const char* kInvalidTexts[] = {
    "",               "256.1.2.3",   "10.0.0",      "10.0.0.-1", "a.b.c.d",
    "10..0.1",        "10.0.0.1000", ".10.0.0.1",   "10,0,0,1",  "1234567890123456",
    "999.999.999.999"};

void FillRandom(Random& random, std::vector<std::uint8_t>& bytes) {
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        const std::uint64_t word = random.Next();
        for (std::size_t k = 0; k < 8 && i + k < bytes.size(); ++k)
            bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
}

// Half the text fields end early, so short texts with junk behind their terminator occur too.
void CutTextFields(Random& random, std::vector<std::uint8_t>& bytes) {
    for (int offset : {discovery::kDeviceNameOffset, discovery::kDeviceInfoOffset, discovery::kIdentOffset})
        if (random.Below(2) == 0) bytes[static_cast<std::size_t>(offset + random.Below(discovery::kTextFieldSize))] = 0;
}

// A valid text for the address in one of the forms the scan takes: plain, with leading zeros,
// or with junk after the fourth number.
std::string ValidText(Random& random, std::uint32_t a) {
    const unsigned p[4] = {a >> 24, (a >> 16) & 255u, (a >> 8) & 255u, a & 255u};
    char text[32];
    switch (random.Below(3)) {
    case 0: std::snprintf(text, sizeof text, "%u.%u.%u.%u", p[0], p[1], p[2], p[3]); break;
    case 1: std::snprintf(text, sizeof text, "%03u.%03u.%03u.%03u", p[0], p[1], p[2], p[3]); break;
    default: std::snprintf(text, sizeof text, "%u.%u.%u.%u/x", p[0], p[1], p[2], p[3]); break;
    }
    return text;
}

// Writes the text at byte 200; a shorter one ends with a zero, random bytes stay behind it.
void PutAddressText(std::vector<std::uint8_t>& bytes, const std::string& text) {
    const std::size_t n = std::min<std::size_t>(text.size(), discovery::kAddressTextSize);
    std::memcpy(bytes.data() + discovery::kAddressTextOffset, text.data(), n);
    if (n < discovery::kAddressTextSize) bytes[discovery::kAddressTextOffset + n] = 0;
}

}  // namespace

FloodDatagram AnnouncementFlood::Datagram(int index) const {
    Random random(settings_.seed * 0x100000001B3ull + static_cast<std::uint64_t>(index));
    FloodDatagram d;
    d.source = 0x7F000002u + static_cast<std::uint32_t>(random.Below(std::max(1, settings_.sources)));
    const int kind = random.Below(16);
    if (kind < settings_.textSixteenths + 1) {
        d.bytes.resize(discovery::kAnnouncementTextLength);
        FillRandom(random, d.bytes);
        CutTextFields(random, d.bytes);
        if (kind < settings_.textSixteenths)
            PutAddressText(d.bytes, ValidText(random, PoolAddress(random.Below(std::max(1, settings_.addressPool)))));
        else
            PutAddressText(d.bytes, kInvalidTexts[random.Below(static_cast<int>(std::size(kInvalidTexts)))]);
    } else {
        // Half of them shorter than an announcement, where fields run past the datagram's end.
        const int longest = random.Below(2) == 0 ? discovery::kAnnouncementTextLength : discovery::kAnnouncementBufferSize;
        d.bytes.resize(static_cast<std::size_t>(random.Below(longest + 1)));
        FillRandom(random, d.bytes);
        if (d.bytes.size() >= static_cast<std::size_t>(discovery::kMacOffset)) CutTextFields(random, d.bytes);
    }
    return d;
}

std::vector<std::uint32_t> AnnouncementFlood::Sources() const {
    std::vector<std::uint32_t> out;
    for (int k = 0; k < std::max(1, settings_.sources); ++k) out.push_back(0x7F000002u + static_cast<std::uint32_t>(k));
    return out;
}
