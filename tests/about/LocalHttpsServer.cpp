/*
 * Serves canned HTTPS answers on the loopback address, so that tests can make real TLS requests
 * without an outside network. Two certificates are generated on first use, and only one of them is
 * added to the process-wide default SSL configuration. An accepted socket collects bytes until a
 * blank line ends the request header, then is answered at once or parked in the waiting list until
 * Release. Status and body are read at the moment the answer is written, so SetAnswer has to come
 * before that.
 */
#include "LocalHttpsServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>

LocalCertificate LocalCertificate::Make(const QString& folder) {
  const QString keyPath = folder + QStringLiteral("/key.pem");
  const QString certificatePath = folder + QStringLiteral("/certificate.pem");
  QProcess openssl;
  openssl.start(QStringLiteral("openssl"),
                {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                 keyPath, "-out", certificatePath, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                 "subjectAltName=IP:127.0.0.1"});
  LocalCertificate made;
  // Callers recognise failure by the null certificate: openssl did not start, took over 30 seconds
  // or ended with a nonzero code.
  if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) return made;
  QFile keyFile(keyPath), certificateFile(certificatePath);
  if (!keyFile.open(QIODevice::ReadOnly) || !certificateFile.open(QIODevice::ReadOnly)) return made;
  made.key = QSslKey(keyFile.readAll(), QSsl::Ec);
  made.certificate = QSslCertificate(certificateFile.readAll());
  return made;
}

void LocalCertificate::Trust() const {
  // The default configuration is handed out as a copy, so the extended copy has to be set back to
  // take effect.
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.addCaCertificate(certificate);
  QSslConfiguration::setDefaultConfiguration(configuration);
}

namespace {

// Made on first use and kept, with their folder, to the end of the run.
const LocalCertificate& Made(bool trusted) {
  // Declared before both certificates so that it is constructed first and destroyed last. The
  // first call makes both certificates, whichever one it asks for.
  static QTemporaryDir folder;
  static const LocalCertificate trustedOne = [] {
    QDir(folder.path()).mkpath(QStringLiteral("trusted"));
    LocalCertificate made = LocalCertificate::Make(folder.filePath(QStringLiteral("trusted")));
    made.Trust();
    return made;
  }();
  static const LocalCertificate untrustedOne = [] {
    QDir(folder.path()).mkpath(QStringLiteral("untrusted"));
    return LocalCertificate::Make(folder.filePath(QStringLiteral("untrusted")));
  }();
  return trusted ? trustedOne : untrustedOne;
}

}  // namespace

const LocalCertificate& LocalCertificate::Trusted() { return Made(true); }

const LocalCertificate& LocalCertificate::Untrusted() { return Made(false); }

LocalHttpsServer::LocalHttpsServer(const LocalCertificate& certificate) : certificate(certificate) {
  listen(QHostAddress::LocalHost);
}

void LocalHttpsServer::SetAnswer(int status, const QByteArray& body) {
  this->status = status;
  this->body = body;
}

QString LocalHttpsServer::Address(const QString& path) const {
  return QStringLiteral("https://127.0.0.1:%1%2").arg(serverPort()).arg(path);
}

void LocalHttpsServer::incomingConnection(qintptr socketDescriptor) {
  auto* socket = new QSslSocket(this);
  if (!socket->setSocketDescriptor(socketDescriptor)) {
    delete socket;
    return;
  }
  socket->setLocalCertificate(certificate.certificate);
  socket->setPrivateKey(certificate.key);
  // A request header may arrive in several pieces, so the buffer outlives one readyRead call and
  // is freed together with its socket.
  auto* request = new QByteArray;
  connect(socket, &QObject::destroyed, [request] { delete request; });
  connect(socket, &QSslSocket::readyRead, this, [this, socket, request] {
    request->append(socket->readAll());
    if (!request->contains("\r\n\r\n")) return;
    request->clear();
    ++requests;
    if (held)
      waiting.append(socket);
    else
      Answer(socket);
  });
  connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
  // A client that refuses the certificate leaves; nothing to answer.
  connect(socket, &QSslSocket::errorOccurred, socket, [socket] { socket->deleteLater(); });
  socket->startServerEncryption();
}

void LocalHttpsServer::Release() {
  held = false;
  // The list is emptied before the loop starts. An entry turns null when its client left while
  // waiting, and is then skipped.
  for (const QPointer<QSslSocket>& socket : std::exchange(waiting, {}))
    if (socket) Answer(socket);
}

void LocalHttpsServer::Answer(QSslSocket* socket) {
  socket->write(QByteArray("HTTP/1.1 ") + QByteArray::number(status) +
                " Answer\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
                "\r\nConnection: close\r\n\r\n" + body);
  // Pending bytes are still written before the connection closes, and the disconnected signal then
  // deletes the socket.
  socket->disconnectFromHost();
}

QString RefusingAddress() {
  // Listening briefly lets the system pick a free port. After the close a connection there is
  // refused, provided nothing else takes the port meanwhile.
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  const quint16 port = probe.serverPort();
  probe.close();
  return QStringLiteral("https://127.0.0.1:%1/versions.json").arg(port);
}
