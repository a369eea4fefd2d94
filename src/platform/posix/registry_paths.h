#pragma once
// Where the per-user store keeps its two trees, and how key and value names become file
// names. Keys are folders "k.<name>", values files "v.<name>", temporaries "t.*", so no name
// can collide with another kind, and names are ASCII-folded to lower case. Roots are read
// from the environment at every call.

#include <string>

namespace platform {

enum class StoreTree { Persistent, Volatile };

// The tree's root folder. With create, the root (and the private fallback folder of the
// volatile tree) is made when missing. Returns 0 or an errno code.
int StoreRoot(StoreTree tree, bool create, std::string* root);

// "A\B" -> "k.a/k.b". EINVAL for an empty path or a name that is empty, "." or "..", or
// holds '/' or NUL.
int KeyRelativePath(const std::string& subKey, std::string* relative);

// "Name" -> "v.name"; the empty name is the key's default value. EINVAL as above (empty allowed).
int ValueFileName(const std::string& valueName, std::string* fileName);

}  // namespace platform
