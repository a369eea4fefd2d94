#pragma once
// Controls of a dialog: text, id and state, with texts as 8-bit strings in the user's locale
// encoding. A control belongs to its dialog; callers hold plain pointers to it for the
// dialog's lifetime.

#include <cstdint>
#include <string>

namespace platform {

class Window {
public:
    virtual ~Window() = default;
    // The id its template row gives it.
    virtual int Id() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string Text() const = 0;
    virtual void Enable(bool enable) = 0;
    virtual bool IsEnabled() const = 0;
    virtual bool IsVisible() const = 0;
};

// A single-selection list box. With ListStyle::Sorted, AddText places the text by the user's
// locale with letter case not significant; equal texts keep their order of insertion.
// The selection only ever changes by the user's hand (or Clear, which clears it) and stays
// on its entry when others are inserted.
class ListBox : public Window {
public:
    static constexpr int kNoSelection = -1;
    virtual int Count() const = 0;
    // The value attached to the entry; 0 for an index out of range.
    virtual std::uintptr_t ItemValue(int index) const = 0;
    // Copies the text into a new entry; returns the new entry's index.
    virtual int AddText(const std::string& text) = 0;
    // False for an index out of range.
    virtual bool SetItemValue(int index, std::uintptr_t value) = 0;
    // The selected index, or kNoSelection.
    virtual int Selection() const = 0;
    // Removes every entry.
    virtual void Clear() = 0;
};

// Four numeric fields, 0 to 255 each, that tell a blank field from one holding 0.
class IpAddressControl : public Window {
public:
    // Shows the four bytes, most significant first; none of them blank.
    virtual void SetAddress(std::uint32_t address) = 0;
    // All four fields blank.
    virtual void ClearAddress() = 0;
    // Writes the address (a blank field counts as 0); returns the number of non-blank fields.
    virtual int GetAddress(std::uint32_t& address) const = 0;
};

}  // namespace platform
