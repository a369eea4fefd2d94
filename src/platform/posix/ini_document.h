#pragma once
// A settings file's text as GLib's key files read it, parsed from memory. Everything the file
// holds stays when it is written back: comments, blank lines, the order of groups and keys,
// and groups and keys the program does not know. A text that GLib does not take as a key file
// (a line that is neither a group, a key nor a comment, or a key before the first group) is
// refused whole, so that nothing of it is lost by rewriting it.
// Groups are matched ASCII case-insensitively, the group spelled as asked first; a value is
// written to the group spelled as asked, and the group's other spellings join it then (their
// keys and comments move into it). Texts are UTF-8, in memory and in the file.

#include "platform/result.h"

#include <memory>
#include <optional>
#include <string>

struct _GKeyFile;  // GLib's, as <glib.h> names it

namespace platform {

class IniDocument {
public:
    // The code of a text that is not a key file.
    static const int kNotAKeyFile;

    // The parsed text, or kNotAKeyFile.
    static Result<IniDocument> Parse(const std::string& bytes);
    // Why Parse refuses the text, in GLib's words; empty when it does not.
    static std::string ParseProblem(const std::string& bytes);

    // The value's text, unescaped; nothing when the group or the value is missing.
    std::optional<std::string> Text(const std::string& group, const std::string& name) const;
    // Whether some group of that name holds a value.
    bool HasValues(const std::string& group) const;
    // Sets the value in the group spelled as asked (a new one at the end when there is none),
    // moving the keys it lacks from the other spellings into it. Refuses
    // (kInvalidArgument) names that the file cannot hold and texts that are not UTF-8.
    Status SetText(const std::string& group, const std::string& name, const std::string& text);
    // Each answers false when it found nothing to remove.
    bool RemoveValue(const std::string& group, const std::string& name);
    bool RemoveGroup(const std::string& group);

    // The file's text; empty when nothing but blank lines is left.
    std::string Serialized() const;

private:
    struct Free {
        void operator()(::_GKeyFile* file) const;
    };
    explicit IniDocument(::_GKeyFile* file) : file_(file) {}
    std::unique_ptr<::_GKeyFile, Free> file_;
};

}  // namespace platform
