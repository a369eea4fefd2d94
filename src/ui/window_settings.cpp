#include "ui/window_settings.h"

#include "platform/settings_store.h"
#include "sessions/console_launch.h"
#include "sessions/settings_table.h"

#include <algorithm>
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

namespace settings = sessions::settings;

std::optional<std::string> ReadValue(const sessions::Setting& setting) {
    const platform::Result<std::string> text = sessions::ReadSetting(setting);
    if (!text) return std::nullopt;
    return *text;
}

std::string ReadText(const sessions::Setting& setting) {
    return ReadValue(setting).value_or(setting.defaultText);
}

sessions::Outcome Write(const sessions::Setting& setting, const std::string& text) {
    sessions::Outcome outcome;
    if (const platform::Status stored = sessions::WriteSetting(setting, text); !stored) {
        const platform::StoreProblem problem =
            platform::DescribeStoreProblem(sessions::SectionOf(setting.section), stored.error());
        outcome.Fail(sessions::ComposeMessage("Settings could not be stored to %s: %s",
                                              problem.place.c_str(), problem.reason.c_str()));
    }
    return outcome;
}

}  // namespace

std::chrono::seconds DefaultSilentAfter() {
    return std::chrono::seconds(ReadNumber(settings::kSilentAfter.defaultText).value_or(0));
}

std::chrono::seconds ReadSilentAfter() {
    constexpr long long kWeek = 7 * 24 * 60 * 60;
    const std::optional<std::string> text = ReadValue(settings::kSilentAfter);
    const std::optional<long long> seconds = text ? ReadNumber(*text) : std::nullopt;
    if (!seconds || *seconds < 1 || *seconds > kWeek) return DefaultSilentAfter();
    return std::chrono::seconds(*seconds);
}

bool ReadRememberBoards() { return ReadText(settings::kRememberBoards) == "1"; }

sessions::Outcome WriteRememberBoards(bool remember) {
    // A store that fails keeps the old choice; the window's menu still shows this run's.
    return Write(settings::kRememberBoards, remember ? "1" : "0");
}

bool ReadNotify() { return ReadText(settings::kNotify) == "1"; }

sessions::Outcome WriteNotify(bool notify) { return Write(settings::kNotify, notify ? "1" : "0"); }

std::set<std::string> ReadNotifyBoards() {
    std::set<std::string> macs;
    const std::string text = ReadText(settings::kNotifyBoards);
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        if (comma > from) macs.insert(text.substr(from, comma - from));
        from = comma + 1;
    }
    return macs;
}

sessions::Outcome WriteNotifyBoards(const std::set<std::string>& macs) {
    std::string text;
    for (const std::string& mac : macs) text.append(text.empty() ? "" : ",").append(mac);
    return Write(settings::kNotifyBoards, text);
}

std::optional<WindowSize> ReadWindowSize() {
    const std::optional<std::string> text = ReadValue(settings::kWindowSize);
    if (!text) return std::nullopt;
    WindowSize size;
    const std::string value = *text;
    const std::string maximised = " maximised";
    std::string dimensions = value;
    if (value.size() > maximised.size() && value.ends_with(maximised)) {
        size.maximised = true;
        dimensions = value.substr(0, value.size() - maximised.size());
    }
    const std::size_t by = dimensions.find('x');
    if (by == std::string::npos) return std::nullopt;
    const std::optional<long long> width = ReadNumber(std::string_view(dimensions).substr(0, by));
    const std::optional<long long> height = ReadNumber(std::string_view(dimensions).substr(by + 1));
    constexpr long long kLargest = 100000;
    if (!width || !height || *width < 1 || *height < 1 || *width > kLargest || *height > kLargest)
        return std::nullopt;
    size.width = static_cast<int>(*width);
    size.height = static_cast<int>(*height);
    return size;
}

sessions::Outcome WriteWindowSize(const WindowSize& size) {
    if (size.width < 1 || size.height < 1) return {};
    const std::string text = std::to_string(size.width) + "x" + std::to_string(size.height) +
                             (size.maximised ? " maximised" : "");
    return Write(settings::kWindowSize, text);
}

std::optional<ListColumns> ReadListColumns() {
    const std::optional<std::string> text = ReadValue(settings::kListColumns);
    if (!text) return std::nullopt;
    std::string_view value = *text;
    ListColumns columns;
    constexpr std::string_view kDescending = " descending";
    if (value.ends_with(kDescending)) {
        columns.descending = true;
        value.remove_suffix(kDescending.size());
    }
    const std::size_t sort = value.rfind("sort ");
    if (sort == std::string_view::npos) return std::nullopt;
    const std::optional<long long> column = ReadNumber(value.substr(sort + 5));
    if (!column || *column < 0 || *column >= kBoardColumnCount) return std::nullopt;
    columns.sortColumn = static_cast<BoardColumn>(*column);
    std::string_view widths = value.substr(0, sort);
    if (widths.empty()) return columns;
    if (!widths.ends_with(' ')) return std::nullopt;
    widths.remove_suffix(1);
    constexpr long long kWidest = 10000;
    while (true) {
        const std::size_t comma = widths.find(',');
        const std::optional<long long> width = ReadNumber(widths.substr(0, comma));
        if (!width || *width < 1 || *width > kWidest) return std::nullopt;
        columns.widths.push_back(static_cast<int>(*width));
        if (comma == std::string_view::npos) break;
        widths.remove_prefix(comma + 1);
    }
    if (columns.widths.size() != static_cast<std::size_t>(kBoardColumnCount)) columns.widths.clear();
    return columns;
}

sessions::Outcome WriteListColumns(const ListColumns& columns) {
    std::string text;
    for (const int width : columns.widths) {
        if (!text.empty()) text += ',';
        text += std::to_string(width);
    }
    if (!text.empty()) text += ' ';
    text += "sort " + std::to_string(static_cast<int>(columns.sortColumn));
    if (columns.descending) text += " descending";
    return Write(settings::kListColumns, text);
}

BrokerSettings ReadBrokerSettings() {
    return {ReadText(settings::kBroker), ReadText(settings::kBrokerLogin),
            ReadText(settings::kBrokerCaFile)};
}

}  // namespace ui
