#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

namespace Orvana {
namespace {

// Long enough for a program that is busy starting, short enough not to be noticed.
constexpr int kConnectMilliseconds = 1000;
// A request is one short line; a longer one is not ours.
constexpr qsizetype kLongestRequest = 64;
// Starts waiting to be accepted at once.
constexpr int kBacklog = 16;

// The socket address of Path; none where the path does not fit.
std::optional<sockaddr_un> addressOf(const QString& Path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray p = QFile::encodeName(Path);
  if (p.isEmpty() || size_t(p.size()) >= sizeof(address.sun_path)) return std::nullopt;
  std::memcpy(address.sun_path, p.constData(), size_t(p.size()));
  return address;
}

// A call interrupted by a signal is made again.
template <typename F>
auto retried(F Call) {
  for (;;) {
    const auto r = Call();
    if (r >= 0 || errno != EINTR) return r;
  }
}

}  // namespace

TSingleInstance::TSingleInstance(const QString& Folder, const QString& RuntimeDirectory,
                                 QObject* Parent)
    : QObject(Parent) {
  QString runtime = RuntimeDirectory;
  if (runtime.isEmpty()) runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) m_path = SocketPath(Folder, runtime);
}

TSingleInstance::~TSingleInstance() {
  for (auto& [socket, peer] : m_peers) {
    peer.Readable.reset();
    ::close(socket);
  }
  m_peers.clear();
  if (m_listening >= 0) {
    delete m_incoming;
    m_incoming = nullptr;
    ::close(m_listening);
    // The socket goes with the program that listened on it.
    QFile::remove(m_path);
  }
}

QString TSingleInstance::SocketPath(const QString& Folder, const QString& RuntimeDirectory) {
  if (RuntimeDirectory.isEmpty()) return {};
  const QFileInfo folder(Folder);
  const QString canonical =
      folder.canonicalFilePath().isEmpty() ? folder.absoluteFilePath() : folder.canonicalFilePath();
  const QByteArray digest =
      QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex();
  return QDir(RuntimeDirectory)
      .filePath(QStringLiteral("orvana-%1.socket").arg(QString::fromLatin1(digest.left(16))));
}

TSingleInstance::TClaim TSingleInstance::Claim(const QByteArray& Request) {
  if (m_path.isEmpty() || m_listening >= 0) return m_listening >= 0 ? TClaim::First : TClaim::Alone;
  const std::optional<sockaddr_un> address = addressOf(m_path);
  if (!address) return TClaim::Alone;
  // Twice at most: the second bind follows the removal of a stale socket. The bind
  // fails on an existing socket file, live or not; it never replaces one. The
  // runtime folder is the user's own (mode 0700) already.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s < 0) return TClaim::Alone;
    if (::bind(s, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == 0) {
      if (::listen(s, kBacklog) != 0) {
        ::close(s);
        QFile::remove(m_path);
        return TClaim::Alone;
      }
      m_listening = s;
      m_incoming = new QSocketNotifier(s, QSocketNotifier::Read, this);
      connect(m_incoming, &QSocketNotifier::activated, this, &TSingleInstance::accept);
      return TClaim::First;
    }
    const int error = errno;
    ::close(s);
    if (error != EADDRINUSE) return TClaim::Alone;
    bool stale = false;
    if (forward(Request, &stale)) return TClaim::Forwarded;
    if (!stale) return TClaim::Alone;
    // Nobody accepts on it: the socket of a program that ended without removing it.
    QFile::remove(m_path);
  }
  return TClaim::Alone;
}

bool TSingleInstance::forward(const QByteArray& Request, bool* Stale) const {
  *Stale = false;
  const std::optional<sockaddr_un> address = addressOf(m_path);
  if (!address) return false;
  const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  // A program too busy to take the connection or the request is waited for this long.
  timeval limit{};
  limit.tv_sec = kConnectMilliseconds / 1000;
  limit.tv_usec = suseconds_t{kConnectMilliseconds % 1000} * 1000;
  ::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
  if (retried([&] {
        return ::connect(s, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address));
      }) != 0) {
    *Stale = errno == ECONNREFUSED || errno == ENOENT;
    ::close(s);
    return false;
  }
  const QByteArray line = Request + '\n';
  qsizetype written = 0;
  while (written < line.size()) {
    const ssize_t n = retried([&] {
      return ::send(s, line.constData() + written, size_t(line.size() - written), MSG_NOSIGNAL);
    });
    if (n <= 0) break;
    written += n;
  }
  ::close(s);
  // A program that accepted but could not be written to is still running: do not
  // start a second one beside it.
  return true;
}

void TSingleInstance::accept() {
  for (;;) {
    const int s = retried(
        [&] { return ::accept4(m_listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC); });
    if (s < 0) return;
    TPeer& peer = m_peers[s];
    peer.Readable = std::make_unique<QSocketNotifier>(s, QSocketNotifier::Read);
    connect(peer.Readable.get(), &QSocketNotifier::activated, this, [this, s] { read(s); });
    // The whole request may have come with the connection already.
    read(s);
  }
}

void TSingleInstance::read(int Socket) {
  auto it = m_peers.find(Socket);
  if (it == m_peers.end()) return;
  bool ended = false;
  char buffer[256];
  for (;;) {
    const ssize_t n = retried([&] { return ::recv(Socket, buffer, sizeof(buffer), 0); });
    if (n > 0) {
      it->second.Received.append(buffer, n);
      continue;
    }
    ended = n == 0 || errno != EAGAIN;
    break;
  }
  for (qsizetype end; (end = it->second.Received.indexOf('\n')) >= 0;) {
    QByteArray& pending = it->second.Received;
    const QByteArray line = pending.left(std::min(end, kLongestRequest + 1)).trimmed();
    pending.remove(0, end + 1);
    if (!line.isEmpty()) received(line);
    // The handler may have ended this object's interest in the start.
    it = m_peers.find(Socket);
    if (it == m_peers.end()) return;
  }
  // More than a request without its end of line: not one of ours.
  if (ended || it->second.Received.size() > kLongestRequest) drop(Socket);
}

void TSingleInstance::drop(int Socket) {
  auto it = m_peers.find(Socket);
  if (it == m_peers.end()) return;
  // Possibly from within its own signal: deleted once that has returned.
  QSocketNotifier* readable = it->second.Readable.release();
  readable->setEnabled(false);
  readable->deleteLater();
  m_peers.erase(it);
  ::close(Socket);
}

void TSingleInstance::received(const QByteArray& Request) {
  // A flood of requests while holding is kept to a few: each only brings the
  // window to the front.
  constexpr qsizetype kMostHeld = 16;
  if (!m_holding)
    emit Requested(Request);
  else if (m_held.size() < kMostHeld)
    m_held.push_back(Request);
}

void TSingleInstance::Release() {
  m_holding = false;
  const QList<QByteArray> held = std::exchange(m_held, {});
  for (const QByteArray& request : held) emit Requested(request);
}

}  // namespace Orvana
