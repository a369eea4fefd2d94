/*
 * Keeps the window's choices as text values in one section of the platform's store. Each reader
 * checks what it finds and falls back to a default, an empty result or "off" when a value is
 * missing or malformed, so a damaged store cannot stop the window. The writers ignore a failed
 * write.
 */
#include "ui/window_settings.h"

#include <charconv>
#include <string>

namespace ui {

namespace {

// The whole text must be a number: "60s", " 60", "+60", the empty text and values too large for
// long long all give nothing. "-5" is accepted, so callers check the range.
std::optional<long long> ReadNumber(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::string> ReadValue(const char* name) {
    const platform::Result<std::string> text = platform::ReadStoreText(kWindowSettingsSection, name);
    if (!text) return std::nullopt;
    return *text;
}

}  // namespace

std::chrono::seconds ReadSilentAfter() {
    constexpr long long kWeek = 7 * 24 * 60 * 60;
    const std::optional<std::string> text = ReadValue(kSilentAfterValue);
    const std::optional<long long> seconds = text ? ReadNumber(*text) : std::nullopt;
    // From 1 second to a week, 604800, is accepted; "0" or "604801" gives the default, as a
    // missing value does.
    if (!seconds || *seconds < 1 || *seconds > kWeek) return kDefaultSilentAfter;
    return std::chrono::seconds(*seconds);
}

// Only the exact text "1" means on; a missing value compares unequal and so means off.
bool ReadRememberBoards() { return ReadValue(kRememberBoardsValue) == std::optional<std::string>("1"); }

void WriteRememberBoards(bool remember) {
    // A store that fails keeps the old choice; the window's menu still shows this run's.
    (void)platform::WriteStoreText(kWindowSettingsSection, kRememberBoardsValue, remember ? "1" : "0");
}

std::optional<WindowSize> ReadWindowSize() {
    const std::optional<std::string> text = ReadValue(kWindowSizeValue);
    if (!text) return std::nullopt;
    WindowSize size;
    const std::string value = *text;
    const std::string maximised = " maximised";
    std::string dimensions = value;
    // The longer-than test leaves at least one character for the dimensions: "1024x768 maximised"
    // becomes "1024x768".
    if (value.size() > maximised.size() && value.ends_with(maximised)) {
        size.maximised = true;
        dimensions = value.substr(0, value.size() - maximised.size());
    }
    // Splits at the first x; in "800x600x2" the rest, "600x2", is no number and the size is
    // refused.
    const std::size_t by = dimensions.find('x');
    if (by == std::string::npos) return std::nullopt;
    const std::optional<long long> width = ReadNumber(std::string_view(dimensions).substr(0, by));
    const std::optional<long long> height = ReadNumber(std::string_view(dimensions).substr(by + 1));
    // The upper bound also keeps the casts to int below within range.
    constexpr long long kLargest = 100000;
    if (!width || !height || *width < 1 || *height < 1 || *width > kLargest || *height > kLargest)
        return std::nullopt;
    size.width = static_cast<int>(*width);
    size.height = static_cast<int>(*height);
    return size;
}

void WriteWindowSize(const WindowSize& size) {
    // An empty or negative size is not written, so the last usable one stays stored.
    if (size.width < 1 || size.height < 1) return;
    const std::string text = std::to_string(size.width) + "x" + std::to_string(size.height) +
                             (size.maximised ? " maximised" : "");
    (void)platform::WriteStoreText(kWindowSettingsSection, kWindowSizeValue, text);
}

// Each value falls back on its own: a missing one becomes the empty text and leaves the other two
// as read.
BrokerSettings ReadBrokerSettings() {
    return {ReadValue(kBrokerValue).value_or(""), ReadValue(kBrokerLoginValue).value_or(""),
            ReadValue(kBrokerCaFileValue).value_or("")};
}

}  // namespace ui
