#include "SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <mutex>
#include <optional>
#include <random>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Settings {

namespace {

std::string systemReason(int Error) { return std::strerror(Error); }

std::string folderOf(const std::string& Path) {
  const auto slash = Path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return Path.substr(0, slash);
}

std::string baseOf(const std::string& Path) {
  const auto slash = Path.find_last_of('/');
  return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

// The named temporary file of the replacement under way, for the signal handlers:
// a fixed buffer, since a handler may only read memory and call unlink.
char g_namedTemporary[PATH_MAX + 1] = {};
volatile std::sig_atomic_t g_hasNamedTemporary = 0;
std::mutex g_namedTemporaryLock;  // one named temporary file at a time
constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction g_previous[std::size(kCleanupSignals)] = {};

void removeNamedTemporary(int Signal) {
  if (g_hasNamedTemporary) ::unlink(g_namedTemporary);
  g_hasNamedTemporary = 0;
  for (std::size_t i = 0; i < std::size(kCleanupSignals); ++i) {
    if (kCleanupSignals[i] != Signal) continue;
    const struct sigaction& before = g_previous[i];
    if ((before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler != SIG_DFL &&
        before.sa_handler != SIG_IGN) {
      before.sa_handler(Signal);  // the program's own handler goes on as before
      return;
    }
  }
  // The default action: end the process as the signal would have.
  ::signal(Signal, SIG_DFL);
  ::raise(Signal);
}

/// While it lives, a named temporary file at Path is removed by SIGINT, SIGTERM and
/// SIGHUP before they end the process (signals the program ignores stay ignored).
class TNamedTemporaryGuard {
public:
  explicit TNamedTemporaryGuard(const std::string& Path) : m_lock(g_namedTemporaryLock) {
    if (Path.size() >= sizeof g_namedTemporary) return;
    std::memcpy(g_namedTemporary, Path.c_str(), Path.size() + 1);
    g_hasNamedTemporary = 1;
    struct sigaction action {};
    action.sa_handler = removeNamedTemporary;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kCleanupSignals); ++i) {
      ::sigaction(kCleanupSignals[i], nullptr, &g_previous[i]);
      m_installed[i] =
          g_previous[i].sa_handler != SIG_IGN || (g_previous[i].sa_flags & SA_SIGINFO) != 0;
      if (m_installed[i]) ::sigaction(kCleanupSignals[i], &action, nullptr);
    }
  }
  /// The file is gone or renamed: nothing to remove any more.
  void Release() { g_hasNamedTemporary = 0; }
  ~TNamedTemporaryGuard() {
    for (std::size_t i = 0; i < std::size(kCleanupSignals); ++i)
      if (m_installed[i]) ::sigaction(kCleanupSignals[i], &g_previous[i], nullptr);
    if (g_hasNamedTemporary) ::unlink(g_namedTemporary);
    g_hasNamedTemporary = 0;
  }
  TNamedTemporaryGuard(const TNamedTemporaryGuard&) = delete;
  TNamedTemporaryGuard& operator=(const TNamedTemporaryGuard&) = delete;

private:
  std::lock_guard<std::mutex> m_lock;
  bool m_installed[std::size(kCleanupSignals)] = {};
};

/// Closes the descriptor on every way out.
struct TDescriptor {
  int Fd = -1;
  ~TDescriptor() {
    if (Fd >= 0) ::close(Fd);
  }
  /// Closes now and says whether the close succeeded (a late write error shows here).
  bool Close() {
    const int fd = Fd;
    Fd = -1;
    return ::close(fd) == 0;
  }
};

constexpr std::size_t kSuffixLength = 6;  // as mkstemp's XXXXXX

/// Whether Name is ".BASE.XXXXXX" with six letters or digits: a temporary file of a
/// replacement of BASE.
bool isTemporaryNameOf(const std::string& Name, const std::string& Base) {
  const std::string prefix = "." + Base + ".";
  if (Name.size() != prefix.size() + kSuffixLength || Name.compare(0, prefix.size(), prefix) != 0)
    return false;
  for (std::size_t i = prefix.size(); i < Name.size(); ++i) {
    const char c = Name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

/// Removes what a killed replacement of Base left in Folder: regular files of the
/// user's own, of the temporary files' pattern, older than a minute (a younger one
/// may be another replacement at work right now).
void removeLeftOvers(const std::string& Folder, const std::string& Base) {
  DIR* dir = ::opendir(Folder.c_str());
  if (dir == nullptr) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!isTemporaryNameOf(name, Base)) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_mtime > now - 60) continue;
    ::unlinkat(::dirfd(dir), name.c_str(), 0);
  }
  ::closedir(dir);
}

/// A fresh ".BASE.XXXXXX" in Folder (not created).
std::string temporaryName(const std::string& Folder, const std::string& Base) {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::mt19937 rng{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string name = Folder + "/." + Base + ".";
  for (std::size_t i = 0; i < kSuffixLength; ++i) name += kLetters[pick(rng)];
  return name;
}

/// Writes all of Bytes at Offset; false with errno set when a write fails.
bool writeAllAt(int Fd, std::string_view Bytes, off_t Offset, std::size_t* Done = nullptr) {
  std::size_t done = 0;
  bool ok = true;
  while (done < Bytes.size()) {
    const ssize_t n = ::pwrite(Fd, Bytes.data() + done, Bytes.size() - done, Offset + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      ok = false;
      break;
    }
    done += std::size_t(n);
  }
  if (Done) *Done = done;
  return ok;
}

/// Reads the whole regular file open as Fd.
bool readWhole(int Fd, std::string& Bytes) {
  char piece[8192];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(Fd, piece, sizeof piece, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    Bytes.append(piece, std::size_t(n));
    at += n;
  }
}

/// The in-place write of TReplaceOptions::InPlaceFallback.
TReplaceResult replaceInPlace(const std::string& Path, std::string_view Bytes) {
  TDescriptor file;
  file.Fd = ::open(Path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file.Fd < 0) return {false, systemReason(errno)};
  struct stat st {};
  if (::fstat(file.Fd, &st) != 0) return {false, systemReason(errno)};
  if (!S_ISREG(st.st_mode))
    return {true, "it changed into " + FileKindText(st.st_mode) + " while being written"};
  std::string old;
  if (!readWhole(file.Fd, old)) return {false, systemReason(errno)};

  std::size_t written = 0;
  bool ok = writeAllAt(file.Fd, Bytes, 0, &written);
  if (ok && Bytes.size() < old.size()) ok = ::ftruncate(file.Fd, off_t(Bytes.size())) == 0;
  if (ok) ok = ::fsync(file.Fd) == 0;
  if (ok) return file.Close() ? TReplaceResult{} : TReplaceResult{false, systemReason(errno)};

  // Put the old bytes back over what was overwritten (only that: under a size limit
  // a write at or beyond the limit fails even inside the file), and its old length.
  const int error = errno;
  const std::size_t over = std::min(old.size(), written);
  bool restored = writeAllAt(file.Fd, std::string_view(old).substr(0, over), 0);
  restored = ::ftruncate(file.Fd, off_t(old.size())) == 0 && restored;
  restored = ::fsync(file.Fd) == 0 && restored;
  std::string reason = systemReason(error);
  if (!restored) reason += " (and the old content could not be written back)";
  return {false, reason};
}

bool unnamedUnsupported(int Error) {
  return Error == EOPNOTSUPP || Error == EISDIR || Error == EINVAL;
}
bool folderRefuses(int Error) { return Error == EACCES || Error == EPERM; }

}  // namespace

std::string FileKindText(unsigned Mode) {
  if (S_ISDIR(Mode)) return "a folder";
  if (S_ISFIFO(Mode)) return "a named pipe";
  if (S_ISCHR(Mode) || S_ISBLK(Mode)) return "a device";
  if (S_ISSOCK(Mode)) return "a socket";
  return "no regular file";
}

TReplaceTarget ResolveReplaceTarget(const std::string& Path) {
  if (Path.empty()) return {{}, "the name is empty"};
  struct stat link {};
  if (::lstat(Path.c_str(), &link) != 0) {
    if (errno == ENOENT) return {Path, {}};  // a new file
    return {{}, systemReason(errno)};
  }
  if (S_ISREG(link.st_mode)) return {Path, {}};
  if (!S_ISLNK(link.st_mode)) return {{}, "it is " + FileKindText(link.st_mode)};

  // A link: only one of the user's own, to a regular file of the user's own. For
  // root too, "own" means owned by root: root replacing another user's file through
  // a link that user planted is exactly what must not happen.
  const uid_t user = ::geteuid();
  if (link.st_uid != user) return {{}, "it is a link of another user"};
  struct stat target {};
  if (::stat(Path.c_str(), &target) != 0) {
    if (errno == ENOENT) return {{}, "it is a link to nothing"};
    return {{}, "its link cannot be followed: " + systemReason(errno)};
  }
  if (!S_ISREG(target.st_mode)) return {{}, "it is a link to " + FileKindText(target.st_mode)};
  if (target.st_uid != user) return {{}, "it is a link to a file of another user"};
  char resolved[PATH_MAX];
  if (::realpath(Path.c_str(), resolved) == nullptr) return {{}, "its link cannot be followed"};
  return {resolved, {}};
}

void IgnoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

/// The steps of a replacement: Open (the rule, the temporary file, its mode and
/// owner), Write (appended), Commit (on the disk, a name, the rename).
struct TFileReplacement::TState {
  TReplaceResult Status;
  TReplaceTarget Target;
  std::string Folder, Base;
  bool Replacing = false;
  bool InPlacePossible = false;  // the folder refused a new file; the target exists
  TDescriptor Tmp;
  std::string Named;  // the temporary file's name when it has one from the start
  std::optional<TNamedTemporaryGuard> Guard;
  off_t Written = 0;
  bool Done = false;  // committed, or failed for good

  void Open(const std::string& Path);
  bool Write(std::string_view Bytes);
  TReplaceResult Commit();
  bool Fail(int Error) {
    Status = {false, systemReason(Error)};
    Done = true;
    return false;
  }
};

void TFileReplacement::TState::Open(const std::string& Path) {
  Target = ResolveReplaceTarget(Path);
  if (!Target.Refusal.empty()) {
    Status = {true, Target.Refusal};
    Done = true;
    return;
  }
  Folder = folderOf(Target.Path);
  Base = baseOf(Target.Path);
  removeLeftOvers(Folder, Base);

  struct stat old {};
  Replacing = ::stat(Target.Path.c_str(), &old) == 0 && S_ISREG(old.st_mode);

  // The temporary file: without a name where the file system allows it.
  int error = EOPNOTSUPP;
  if (!Testing::NoUnnamedTemporary) {
    Tmp.Fd = ::open(Folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    error = errno;
  }
  if (Tmp.Fd < 0 && unnamedUnsupported(error)) {
    std::string pattern = Folder + "/." + Base + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    Tmp.Fd = ::mkostemp(name.data(), O_CLOEXEC);
    error = errno;
    if (Tmp.Fd >= 0) {
      Named = name.data();
      Guard.emplace(Named);
      if (Testing::AfterTemporaryName) Testing::AfterTemporaryName();
    }
  }
  if (Tmp.Fd < 0) {
    InPlacePossible = folderRefuses(error) && Replacing;
    Fail(error);
    return;
  }

  // A replaced file keeps its mode, and its owner and group where the program may
  // give them (root; a user may only give a group of their own); a new one gets what
  // the umask allows of 0666, as any other program's output file.
  mode_t mode = 0;
  if (Replacing) {
    mode = old.st_mode & 07777;
    struct stat made {};
    if (::fstat(Tmp.Fd, &made) == 0 && (made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(Tmp.Fd, old.st_uid, old.st_gid) != 0 && ::geteuid() == 0) {
      Fail(errno);
      return;
    }
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(Tmp.Fd, mode) != 0) Fail(errno);
}

bool TFileReplacement::TState::Write(std::string_view Bytes) {
  if (Done) return false;
  std::size_t written = 0;
  const bool ok = writeAllAt(Tmp.Fd, Bytes, Written, &written);
  Written += off_t(written);
  return ok || Fail(errno);
}

TReplaceResult TFileReplacement::TState::Commit() {
  if (Done) return Status;
  Done = true;
  if (::fsync(Tmp.Fd) != 0) return Status = {false, systemReason(errno)};

  if (Named.empty()) {
    // The file gets a name only now, for the rename (linkat cannot replace a file).
    std::string name;
    for (int attempt = 0; attempt < 100 && Named.empty(); ++attempt) {
      name = temporaryName(Folder, Base);
      Guard.emplace(name);
      int linked = ::linkat(Tmp.Fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
      if (linked != 0 && (errno == ENOENT || errno == EPERM)) {  // AT_EMPTY_PATH needs a privilege
        const std::string self = "/proc/self/fd/" + std::to_string(Tmp.Fd);
        linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
      }
      if (linked == 0) {
        Named = name;
        if (Testing::AfterTemporaryName) Testing::AfterTemporaryName();
      } else {
        const int e = errno;
        Guard->Release();  // not created
        Guard.reset();
        if (e != EEXIST) return Status = {false, systemReason(e)};
      }
    }
    if (Named.empty()) return Status = {false, systemReason(EEXIST)};
  }
  if (!Tmp.Close()) return Status = {false, systemReason(errno)};

  // The name was examined a moment ago; what it names now must still be a regular
  // file or nothing (rename replaces a link or a file, never writes into a device).
  const TReplaceTarget again = ResolveReplaceTarget(Target.Path);
  if (!again.Refusal.empty()) return Status = {true, again.Refusal};
  if (::rename(Named.c_str(), Target.Path.c_str()) != 0)
    return Status = {false, systemReason(errno)};
  Guard->Release();
  return Status = {};
}

TFileReplacement::TFileReplacement(const std::string& Path) : m(std::make_unique<TState>()) {
  m->Open(Path);
}

TFileReplacement::~TFileReplacement() = default;

const TReplaceResult& TFileReplacement::Status() const { return m->Status; }

bool TFileReplacement::Write(std::string_view Bytes) { return m->Write(Bytes); }

TReplaceResult TFileReplacement::Commit() { return m->Commit(); }

TReplaceResult ReplaceFile(const std::string& Path, std::string_view Bytes,
                           const TReplaceOptions& Options) {
  TFileReplacement r(Path);
  if (!r.Status().Ok()) {
    if (Options.InPlaceFallback && r.m->InPlacePossible)
      return replaceInPlace(r.m->Target.Path, Bytes);
    return r.Status();
  }
  if (!r.Write(Bytes)) return r.Status();
  return r.Commit();
}

}  // namespace Settings
