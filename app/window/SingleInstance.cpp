#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <utility>

namespace Orvana {
namespace {

// Long enough for a program that is busy starting, short enough not to be noticed.
constexpr int kConnectMilliseconds = 1000;
// A request is one short line; a longer one is not ours.
constexpr qint64 kLongestRequest = 64;

}  // namespace

TSingleInstance::TSingleInstance(const QString& Folder, const QString& RuntimeDirectory,
                                 QObject* Parent)
    : QObject(Parent) {
  QString runtime = RuntimeDirectory;
  if (runtime.isEmpty()) runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) m_path = SocketPath(Folder, runtime);
}

TSingleInstance::~TSingleInstance() = default;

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
  if (m_path.isEmpty()) return TClaim::Alone;
  if (!m_server) {
    m_server = new QLocalServer(this);
    // No socket options: with them Qt binds elsewhere and renames the socket over
    // the path, replacing a live program's socket instead of failing on it. The
    // runtime folder is the user's own (mode 0700) already.
    connect(m_server, &QLocalServer::newConnection, this, &TSingleInstance::accept);
  }
  // Twice at most: the second listen follows the removal of a stale socket.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (m_server->listen(m_path)) return TClaim::First;
    if (m_server->serverError() != QAbstractSocket::AddressInUseError) return TClaim::Alone;
    bool stale = false;
    if (forward(Request, &stale)) return TClaim::Forwarded;
    if (!stale) return TClaim::Alone;
    // Nobody accepts on it: the socket of a program that ended without removing it.
    QLocalServer::removeServer(m_path);
  }
  return TClaim::Alone;
}

bool TSingleInstance::forward(const QByteArray& Request, bool* Stale) const {
  QLocalSocket socket;
  socket.connectToServer(m_path);
  if (!socket.waitForConnected(kConnectMilliseconds)) {
    const auto error = socket.error();
    *Stale =
        error == QLocalSocket::ConnectionRefusedError || error == QLocalSocket::ServerNotFoundError;
    return false;
  }
  socket.write(Request + '\n');
  const bool written = socket.waitForBytesWritten(kConnectMilliseconds);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState)
    socket.waitForDisconnected(kConnectMilliseconds);
  // A program that accepted but could not be written to is still running: do not
  // start a second one beside it.
  (void)written;
  return true;
}

void TSingleInstance::accept() {
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto read = [this, socket = QPointer<QLocalSocket>(socket)] {
      if (!socket) return;
      while (socket->canReadLine()) {
        QByteArray line = socket->readLine(kLongestRequest + 1).trimmed();
        if (!line.isEmpty()) received(line);
      }
      if (socket->bytesAvailable() > kLongestRequest) socket->abort();
    };
    connect(socket, &QLocalSocket::readyRead, this, read);
    // The whole request may have come with the connection already.
    read();
  }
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
