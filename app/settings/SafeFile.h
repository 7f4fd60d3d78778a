#pragma once
// Replacing a file the user names, without ever writing through it into something
// else: only a regular file is replaced. A symbolic link is followed only when the
// link and the regular file it leads to both belong to the user running the program
// (dotfile managers link such files); that file is then replaced. Any other link (to
// a device, a pipe, a folder, to another user's file, a link of another user, a
// dangling link) and any path that is no regular file is refused, and nothing is
// created or truncated.
//
// The new content goes to a temporary file beside the file replaced and is renamed
// over it only when every byte is written and on the disk, so an interrupted or
// failed write leaves the old file whole (or no file) and never a cut one.
#include <string>
#include <string_view>

namespace Settings {

/// Where a replacement of Path may write: the file to replace, or why none may be.
struct TReplaceTarget {
  std::string Path;     ///< Path itself, or the regular file its link leads to
  std::string Refusal;  ///< empty when Path may be written; else the reason in a few words
};
/// The rule above for Path, from the file system as it is now. A path that does not
/// exist yet may be written (a new file).
TReplaceTarget ResolveReplaceTarget(const std::string& Path);

/// "a folder", "a named pipe", "a device", "a socket" or "no regular file" for a
/// file mode (st_mode) that is no regular file, as the refusals say it.
std::string FileKindText(unsigned Mode);

/// The outcome of ReplaceFile.
struct TReplaceResult {
  bool Refused = false;  ///< the rule refused the path (nothing was written)
  std::string Error;     ///< empty on success; else the reason, the system's own where it gives one
  bool Ok() const { return Error.empty(); }
};
/// Writes Bytes to Path by the rules above: a temporary file beside the target (mode
/// 0666 less the umask for a new file; the old file's mode when one is replaced),
/// written, flushed to the disk, renamed over the target.
TReplaceResult ReplaceFile(const std::string& Path, std::string_view Bytes);

}  // namespace Settings
