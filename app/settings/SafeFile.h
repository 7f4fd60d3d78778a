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
// failed write leaves the old file whole (or no file) and never a cut one. The
// temporary file has no name while it is written (O_TMPFILE) where the file system
// allows it, and gets one (".NAME.XXXXXX") only for the moment before the rename;
// elsewhere it is named from the start and removed on every failure and on SIGINT,
// SIGTERM and SIGHUP. Only a kill -9 in that moment can leave one behind: the next
// replacement of the same file removes such a left-over (the user's own, older than
// a minute, of that pattern). A replaced file keeps its mode, and its owner and group
// where the program may give them (root replacing another user's file).
//
// A write that meets the file size limit fails with EFBIG when the program ignores
// SIGXFSZ (both programs do: IgnoreFileSizeSignal) instead of killing it.
#include <memory>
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
/// How ReplaceFile may write.
struct TReplaceOptions {
  /// Where the folder allows no new file (EACCES, EPERM) but the target exists and
  /// opens for writing, write it in place: the old bytes are read first, the new ones
  /// written over them, the rest cut off only once every new byte is written; a write
  /// that fails puts the old bytes back. Not atomic (a kill in the middle leaves a
  /// mix), but the only way to save there.
  bool InPlaceFallback = false;
};
/// Writes Bytes to Path by the rules above: a temporary file beside the target (mode
/// 0666 less the umask for a new file; the old file's mode, owner and group when one
/// is replaced), written, flushed to the disk, renamed over the target.
TReplaceResult ReplaceFile(const std::string& Path, std::string_view Bytes,
                           const TReplaceOptions& Options = {});

/// The same replacement for content written piece by piece, none of it kept here:
/// the constructor applies the rule to Path and opens the temporary file (its mode,
/// owner and group set as ReplaceFile sets them); Write appends; Commit puts the file
/// on the disk and renames it over the target. Status holds the first refusal or
/// failure (a later Write does nothing, Commit returns it). Destroyed without a
/// successful Commit, the temporary file goes and the old file stays whole. No
/// in-place fallback.
class TFileReplacement {
public:
  explicit TFileReplacement(const std::string& Path);
  ~TFileReplacement();
  TFileReplacement(const TFileReplacement&) = delete;
  TFileReplacement& operator=(const TFileReplacement&) = delete;

  [[nodiscard]] const TReplaceResult& Status() const;
  /// Appends Bytes; false once anything failed (Status says what).
  bool Write(std::string_view Bytes);
  TReplaceResult Commit();

private:
  friend TReplaceResult ReplaceFile(const std::string&, std::string_view, const TReplaceOptions&);
  struct TState;
  std::unique_ptr<TState> m;
};

/// SIGXFSZ ignored for the whole process, so that a write beyond the file size limit
/// (ulimit -f) fails with EFBIG and is reported, instead of killing the program.
void IgnoreFileSizeSignal();

namespace Testing {
/// Called the moment the temporary file has a name (after linkat, or after mkostemp
/// before it is written): tests stop or kill the writer there.
inline void (*AfterTemporaryName)() = nullptr;
/// Makes ReplaceFile behave as on a file system without O_TMPFILE.
inline bool NoUnnamedTemporary = false;
}  // namespace Testing

}  // namespace Settings
