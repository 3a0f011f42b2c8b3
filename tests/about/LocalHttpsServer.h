#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

class QSslSocket;

// A key and a self-signed certificate for 127.0.0.1, made with the openssl
// command in the folder; a null certificate when that failed.
struct LocalCertificate {
  QSslCertificate certificate;
  QSslKey key;
  static LocalCertificate Make(const QString& folder);
  // Adds the certificate to the certificate authorities every request
  // trusts; validation itself stays on.
  void Trust() const;

  // Made once per run: one the requests trust, one they do not.
  static const LocalCertificate& Trusted();
  static const LocalCertificate& Untrusted();
};

// An HTTPS server on 127.0.0.1 that answers every request with one status
// and body, at once or, while held, only when released.
class LocalHttpsServer : public QTcpServer {
  Q_OBJECT

 public:
  explicit LocalHttpsServer(const LocalCertificate& certificate);

  void SetAnswer(int status, const QByteArray& body);
  void SetHeld(bool held) { this->held = held; }
  // Answers the requests waiting while held.
  void Release();

  QString Address(const QString& path = QStringLiteral("/versions.json")) const;
  int Requests() const { return requests; }

 protected:
  void incomingConnection(qintptr socketDescriptor) override;

 private:
  void Answer(QSslSocket* socket);

  LocalCertificate certificate;
  int status = 200;
  QByteArray body;
  bool held = false;
  int requests = 0;
  QList<QPointer<QSslSocket>> waiting;
};

// An address on 127.0.0.1 where nothing listens.
QString RefusingAddress();
