// The single-instance guard: the instance lock, the hand-over socket of a
// running instance and its messages, and the close event that releases them.

#include "app/kova_Application.h"

#include "platform/Guard.h"
#include "platform/MessageBoxes.h"
#include "platform/RuntimeException.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {

constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';

QString RefusalText(const QString& displayName) {
  return QStringLiteral("You are already running ") + displayName +
         QStringLiteral(" on this computer. Only one instance can run at a time.");
}

QString FailedHandOverText(const QString& displayName) {
  return QStringLiteral("You are already running ") + displayName + QStringLiteral(" on this computer.");
}

}  // namespace

QString kova_Application::InstanceFolder() const {
  // Per user: a shared temporary folder would let other users block the
  // lock or feed the socket.
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString kova_Application::OtherInstanceSocketPath() const {
  const QString folder = InstanceFolder();
  if (folder.isEmpty()) return QString();
  return QDir(folder).filePath(pAppIdentifier + QStringLiteral(".otherInstanceSocket"));
}

void kova_Application::ApplyInstancePolicy(int policy) {
  switch (static_cast<eMultipleInstanceAction>(policy)) {
    case eMultipleInstanceAction::MultipleInstancesAllowed:
      return;
    case eMultipleInstanceAction::OnlyOneInstance:
      if (!TryAndGetMutex()) {
        MessageBoxes::current().ShowMessage(RefusalText(pAppDisplayName));
        Quit(0);
      }
      return;
    case eMultipleInstanceAction::OnlyOneInstancePassFiles: {
      const QString socketPath = OtherInstanceSocketPath();
      pOtherInstanceSocketFile = socketPath.isEmpty() ? FileLocation() : FileLocation(socketPath);
      if (TryAndGetMutex()) {
        if (!pOtherInstanceSocketFile.isNone()) StartListening();
        return;
      }
      pOtherInstanceIsRunning = true;
      if (pOtherInstanceSocketFile.isNone() || !pIsDocumentBased) {
        MessageBoxes::current().ShowMessage(RefusalText(pAppDisplayName));
        Quit(0);
      }
      return;
    }
  }
  StopWithInternalError();
}

bool kova_Application::TryAndGetMutex() {
  const QString folder = InstanceFolder();
  if (folder.isEmpty()) return false;
  pMutex = std::make_unique<QLockFile>(QDir(folder).filePath(pAppIdentifier));
  // Age never makes a held lock stale; a lock whose process has ended is
  // taken over at once.
  pMutex->setStaleLockTime(0);
  if (pMutex->tryLock(0)) return true;
  pMutex.reset();
  return false;
}

void kova_Application::StartListening() {
  const QString path = pOtherInstanceSocketFile.path();
  // A leftover of an instance that ended without closing.
  QLocalServer::removeServer(path);
  if (QFile::exists(path)) QFile::remove(path);
  pOtherInstanceSocket = std::make_unique<QLocalServer>();
  pOtherInstanceSocket->setSocketOptions(QLocalServer::UserAccessOption);
  connect(pOtherInstanceSocket.get(), &QLocalServer::newConnection, this,
          [this] { Guard::Run([this] { OtherInstanceConnection(); }); });
  pOtherInstanceSocket->listen(path);
}

void kova_Application::OtherInstanceConnection() {
  while (QLocalSocket* socket = pOtherInstanceSocket->nextPendingConnection()) {
    pOtherInstanceData.insert(socket, QByteArray());
    connect(socket, &QLocalSocket::readyRead, this,
            [this, socket] { Guard::Run([this, socket] { OtherInstanceSocketDataAvailable(socket); }); });
    connect(socket, &QLocalSocket::disconnected, this,
            [this, socket] { Guard::Run([this, socket] { OtherInstanceSocketError(socket); }); });
  }
}

void kova_Application::OtherInstanceSocketDataAvailable(QLocalSocket* socket) {
  if (!pOtherInstanceData.contains(socket)) return;
  QByteArray& data = pOtherInstanceData[socket];
  data.append(socket->readAll());
  if (data.isEmpty() || data.back() != kCarriageReturn) return;  // wait for more
  const QByteArray message = std::exchange(data, QByteArray());
  if (message.front() != kLineFeed) return;
  // Acted on once the socket's signal has returned: opening the file may ask
  // a modal question, and inside its loop the sender's disconnect deletes
  // this socket.
  QTimer::singleShot(0, this, [this, message] {
    Guard::Run([this, message] { OtherInstanceFilePathReceived(message); });
  });
}

void kova_Application::OtherInstanceFilePathReceived(const QByteArray& message) {
  const QByteArray payload = message.mid(1, message.size() - 2);
  if (payload == QByteArray(1, kLineFeed)) {
    ComeToFront();
    return;
  }
  try {
    const QUrl url = QUrl::fromEncoded(payload, QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile()) return;
    const FileLocation file(url.toLocalFile());
    if (!file.exists() || file.isFolder()) return;
    ComeToFront();
    Event_OpenDocument(file);
  } catch (const RuntimeException&) {
    // A hand-over that fails on our side is dropped; the sender has gone.
  }
}

void kova_Application::OtherInstanceSocketError(QLocalSocket* socket) {
  // The sender closed its end, which ends every hand-over. The server goes on
  // listening for the next one.
  pOtherInstanceData.remove(socket);
  socket->deleteLater();
}

QByteArray kova_Application::FileHandOverMessage(const FileLocation& file) {
  // The file URL carries every byte of the path, line ends included, in
  // printable ASCII, so the frame's own line feed and carriage return stay
  // unambiguous.
  return kLineFeed + QUrl::fromLocalFile(file.path()).toEncoded() + kCarriageReturn;
}

QByteArray kova_Application::NewDocumentHandOverMessage() {
  return QByteArrayLiteral("\n\n\r");
}

namespace {

bool SendHandOver(const QString& socketPath, const QByteArray& message, int waitMs) {
  if (socketPath.isEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(socketPath);
  if (!socket.waitForConnected(waitMs)) return false;
  const bool written = socket.write(message) == message.size();
  const bool flushed = socket.waitForBytesWritten(waitMs) || socket.bytesToWrite() == 0;
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(waitMs);
  return written && flushed;
}

}  // namespace

bool kova_Application::HandOverFileToRunningInstance(const FileLocation& file) {
  if (file.isNone() || pOtherInstanceSocketFile.isNone()) return false;
  try {
    return SendHandOver(pOtherInstanceSocketFile.path(), FileHandOverMessage(file), kHandOverWaitMs);
  } catch (const RuntimeException&) {
    return false;
  }
}

bool kova_Application::HandOverNewDocumentRequest() {
  if (pOtherInstanceSocketFile.isNone()) return false;
  try {
    return SendHandOver(pOtherInstanceSocketFile.path(), NewDocumentHandOverMessage(), kHandOverWaitMs);
  } catch (const RuntimeException&) {
    return false;
  }
}

void kova_Application::RefuseAfterFailedHandOver() {
  MessageBoxes::current().ShowMessage(FailedHandOverText(pAppDisplayName));
  Quit(0);
}

void kova_Application::Event_Close() {
  if (pCheckForAppUpdatesNeededTimer) {
    pCheckForAppUpdatesNeededTimer->disconnect();
    pCheckForAppUpdatesNeededTimer->stop();
    pCheckForAppUpdatesNeededTimer.reset();
  }
  Close();
  if (pOtherInstanceSocket) pOtherInstanceSocket->close();
  if (!pOtherInstanceSocketFile.isNone() && !pOtherInstanceIsRunning && pOtherInstanceSocketFile.exists())
    QFile::remove(pOtherInstanceSocketFile.path());
  if (pMutex) {
    pMutex->unlock();
    pMutex.reset();
  }
}
