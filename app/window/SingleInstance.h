#pragma once
// One running program per user and settings folder. The first start in a folder
// listens on a local socket in $XDG_RUNTIME_DIR whose name is made from the folder;
// a later start in the same folder hands its request to that program and ends, so
// that two copies never race on the same ovpref.ini. A socket left by a program
// that crashed (nobody accepts on it) is taken over. Without $XDG_RUNTIME_DIR, or
// where the socket cannot be made, every start runs on its own.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QLocalServer;

namespace Orvana {

/// The requests a later start sends, one line each.
inline constexpr char kOpenRequest[] = "open";
inline constexpr char kAlmanacRequest[] = "almanac";

class TSingleInstance final : public QObject {
  Q_OBJECT

public:
  enum class TClaim {
    First,      ///< this program listens: it is the one running in the folder
    Forwarded,  ///< another program runs in the folder and has the request
    Alone,      ///< no socket could be used: this program runs as if alone
  };

  /// Folder: the folder whose ovpref.ini the program uses. RuntimeDirectory: where
  /// the socket lives; empty: $XDG_RUNTIME_DIR (unset or not a folder: Alone).
  explicit TSingleInstance(const QString& Folder, const QString& RuntimeDirectory = {},
                           QObject* Parent = nullptr);
  ~TSingleInstance() override;

  /// The socket's full path for Folder in RuntimeDirectory: "orvana-" and the first
  /// 16 hex digits of the SHA-256 of the folder's canonical path, ".socket". Empty
  /// when RuntimeDirectory is empty.
  static QString SocketPath(const QString& Folder, const QString& RuntimeDirectory);

  /// Listens, or hands Request to the program already listening and returns
  /// Forwarded. Waits at most about a second for the other program; never blocks on
  /// a program that does not answer.
  TClaim Claim(const QByteArray& Request);

  QString SocketPath() const { return m_path; }

  /// Keeps the requests that arrive from now on instead of emitting them, so that a
  /// later start while this program is still setting up (a message box of its own
  /// start-up runs the event loop before anything is connected to Requested) is not
  /// lost. Release() emits the kept requests in their order and ends the holding.
  void Hold() { m_holding = true; }
  void Release();

signals:
  /// A later start in the same folder asked for this (kOpenRequest, kAlmanacRequest;
  /// anything else is passed on as it came and may be ignored).
  void Requested(const QByteArray& Request);

private:
  bool forward(const QByteArray& Request, bool* Stale) const;
  void accept();
  void received(const QByteArray& Request);

  QString m_path;
  QLocalServer* m_server = nullptr;
  bool m_holding = false;
  QList<QByteArray> m_held;
};

}  // namespace Orvana
