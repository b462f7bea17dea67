#pragma once
// Writing a user's file so that a reader sees the old text or the new one,
// never a part: the new text goes into a temporary file beside it, which is
// then renamed over it. A name that is a link (kept by a dotfiles manager,
// say) stays a link: the file it leads to is the one replaced. The settings
// file and --add-to-xscreensaver write this way.
#include <sys/types.h>

#include <string>

namespace forms::posix {

// The folder a path names its file in: "." for a bare name.
std::string FolderOf(const std::string& path);

// The file `name` stands for: `name` itself, or the file its link leads to.
// Empty, with the reason in `why`, when the link cannot be followed.
std::string FileBehind(const std::string& name, std::string& why);

// Replaces the file at `path` (a resolved name, not a link) with `text`,
// giving it `mode`. Empty when done; else the place and the system's reason
// ("<path>: <reason>"), and the old file is left as it was with no temporary
// beside it.
std::string ReplaceFile(const std::string& path, const std::string& text, mode_t mode);

}  // namespace forms::posix
