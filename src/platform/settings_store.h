#pragma once
// The current user's store of texts. A value is named by its section and its name; a section
// has one of two lives: volatile (lost when the user's login ends) or persistent (kept).
// Section names are ASCII case-insensitive ("Dev1" and "dev1" are one section); value names
// are taken as given. A backend keeps each section where its platform keeps such settings:
// here a group of a readable settings file per life and file name, on Windows a registry key
// under the current user's hive that the backend alone derives from the file and section.
//
// Every change replaces the stored file as a whole: a reader sees the values before or after
// it, never a mixture, and a failed change leaves the old values in place. Writers take turns:
// a change waits for another one in progress, and none is lost. Failures carry the system's
// error code; errors::kNotFound means the value or section is not there (or the value holds
// no text). Any other failure of a read means the store could not be read (a file that is not
// a regular settings file, or too large; a key that may not be read): every change of that
// file fails with the same code, so what cannot be read is never written over, and whatever
// else a readable file holds (comments, other sections and values) is kept when it is written.

#include "platform/result.h"

#include <string>

namespace platform {

enum class StoreLife { Volatile, Persistent };

struct StoreSection {
    StoreLife life = StoreLife::Volatile;
    std::string file;  // a name by meaning, e.g. "session"; one file per life and name
    std::string name;  // the section inside the file
};

// The text of a value; kNotFound when the value or its section is missing.
Result<std::string> ReadStoreText(const StoreSection& section, const std::string& value);
// Sets the value, creating the section (and the store's folders) as needed.
Status WriteStoreText(const StoreSection& section, const std::string& value,
                      const std::string& text);
// Whether the section holds at least one value.
Result<bool> StoreSectionExists(const StoreSection& section);
// Removes one value; kNotFound when it is not there.
Status RemoveStoreValue(const StoreSection& section, const std::string& value);
// Removes the section with all its values; kNotFound when it is not there.
Status RemoveStoreSection(const StoreSection& section);

// A failure of the store in words for its user: where the section is kept (the file's path,
// or the registry key) and why a read or change there failed with that code.
struct StoreProblem {
    std::string place;
    std::string reason;
};
StoreProblem DescribeStoreProblem(const StoreSection& section, int code);

}  // namespace platform
