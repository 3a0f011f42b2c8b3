#pragma once

#include "platform/UserFolders.h"

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <map>
#include <optional>

#include <sys/stat.h>

// A user account's home for one test: HOME and the XDG folder variables as
// the test gives them, the standard paths out of test mode so that they
// answer as on a real account, and the user folders taken from them. All of
// it is put back when the object goes. A variable given as nullopt is unset,
// so the standard place under the home applies.
class AccountHome {
 public:
  using Variables = std::map<QByteArray, std::optional<QString>>;

  AccountHome(const QString& home, const Variables& xdg) {
    Set("HOME", home);
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) Set(name, std::nullopt);
    for (const auto& [name, value] : xdg) Set(name, value);
    pTestMode = QStandardPaths::isTestModeEnabled();
    QStandardPaths::setTestModeEnabled(false);
    pFolders = UserFolders::current();
    UserFolders::setCurrent(UserFolders::FromStandardPaths());
  }
  ~AccountHome() {
    UserFolders::setCurrent(pFolders);
    QStandardPaths::setTestModeEnabled(pTestMode);
    for (const auto& [name, value] : pSaved) {
      if (value) qputenv(name.constData(), *value);
      else qunsetenv(name.constData());
    }
  }
  AccountHome(const AccountHome&) = delete;
  AccountHome& operator=(const AccountHome&) = delete;

 private:
  void Set(const QByteArray& name, const std::optional<QString>& value) {
    if (!pSaved.count(name))
      pSaved[name] = qEnvironmentVariableIsSet(name.constData()) ? std::optional(qgetenv(name.constData()))
                                                                 : std::nullopt;
    if (value) qputenv(name.constData(), QFile::encodeName(*value));
    else qunsetenv(name.constData());
  }

  std::map<QByteArray, std::optional<QByteArray>> pSaved;
  bool pTestMode = true;
  UserFolders pFolders;
};

// The permission bits of a file or folder; -1 when it is not there.
inline int PermissionsOf(const QString& path) {
  struct stat info {};
  return stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}
