#include "SafeFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// Removes the temporary file unless released.
struct TemporaryFile {
  std::string Path;
  int Fd = -1;
  ~TemporaryFile() {
    if (Fd >= 0) ::close(Fd);
    if (!Path.empty()) ::unlink(Path.c_str());
  }
};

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

TReplaceResult ReplaceFile(const std::string& Path, std::string_view Bytes) {
  const TReplaceTarget target = ResolveReplaceTarget(Path);
  if (!target.Refusal.empty()) return {true, target.Refusal};

  TemporaryFile tmp;
  std::string pattern = folderOf(target.Path) + "/." + baseOf(target.Path) + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  tmp.Fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (tmp.Fd < 0) return {false, systemReason(errno)};
  tmp.Path = name.data();

  // mkstemp makes the file 0600; a replaced file keeps its mode, a new one gets
  // what the umask allows of 0666, as any other program's output file.
  struct stat old {};
  mode_t mode = 0;
  if (::stat(target.Path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(tmp.Fd, mode) != 0) return {false, systemReason(errno)};

  std::size_t done = 0;
  while (done < Bytes.size()) {
    const ssize_t n = ::write(tmp.Fd, Bytes.data() + done, Bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return {false, systemReason(errno)};
    }
    done += std::size_t(n);
  }
  if (::fsync(tmp.Fd) != 0) return {false, systemReason(errno)};
  const int fd = tmp.Fd;
  tmp.Fd = -1;
  if (::close(fd) != 0) return {false, systemReason(errno)};

  // The name was examined a moment ago; what it names now must still be a regular
  // file or nothing (rename replaces a link or a file, never writes into a device).
  const TReplaceTarget again = ResolveReplaceTarget(target.Path);
  if (!again.Refusal.empty()) return {true, again.Refusal};
  if (::rename(tmp.Path.c_str(), target.Path.c_str()) != 0) return {false, systemReason(errno)};
  tmp.Path.clear();
  return {};
}

}  // namespace Settings
