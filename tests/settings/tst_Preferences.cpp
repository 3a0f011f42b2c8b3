#include "PlistDump.h"
#include "support/AccountHome.h"
#include "platform/AppIdentity.h"
#include "platform/MessageBoxes.h"
#include "support/RecordingMessageBoxes.h"
#include "platform/RuntimeException.h"
#include "platform/UserFolders.h"
#include "settings/LanguageReferencePref.h"
#include "settings/Zobrin_Prefs.h"
#include "settings/kova_ArrayProperty.h"
#include "settings/kova_BooleanProperty.h"
#include "settings/kova_DataProperty.h"
#include "settings/kova_DictProperty.h"
#include "settings/kova_IntegerProperty.h"
#include "settings/kova_RealProperty.h"
#include "settings/kova_StringProperty.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <memory>
#include <thread>

#include <fcntl.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using Value = std::shared_ptr<kova_PropertyCore>;
using Operation = kova_Preferences::eOperationType;
Q_DECLARE_METATYPE(Value)

namespace {

const QString kSaveFailed = QStringLiteral("There was a problem saving the preferences.");

QString identifier() { return AppIdentity::identifier(); }
QString fileName() { return identifier() + ".prefs.plist"; }

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

bool writeAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray plistWith(const QString& key, const QString& text) {
  kova_PropertyList list;
  list.Add(key, text);
  return list.GetXMLString().toUtf8();
}

// Lets writes to regular files reach only `bytes` bytes for as long as it
// lives; a write beyond fails with "file too large" instead of the signal.
// Tests run as root, so this is a failure that permissions cannot give.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    pOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &pOld);
    rlimit limited = pOld;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &pOld);
    std::signal(SIGXFSZ, pOldHandler);
  }

 private:
  rlimit pOld{};
  void (*pOldHandler)(int) = nullptr;
};

// A local socket at the path: it exists and is no folder, but nothing can
// open it as a file, whatever the rights.
class SocketFile {
 public:
  explicit SocketFile(const QString& path) : pSocket(socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (pSocket >= 0 && name.size() < qsizetype(sizeof(address.sun_path))) {
      memcpy(address.sun_path, name.constData(), name.size());
      pMade = bind(pSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
  }
  ~SocketFile() {
    if (pSocket >= 0) close(pSocket);
  }
  bool Made() const { return pMade; }

 private:
  int pSocket;
  bool pMade = false;
};

// Bounds what a read of a file that never ends may cost, for as long as it
// lives: after `seconds` it opens the FIFO at `fifo` for writing again and
// again (which ends a reader's wait for a writer), and the address space may
// grow by at most 1 GB, so a read without end fails instead of taking the
// machine's memory. Expired() tells whether the bound was reached.
class ReadBound {
 public:
  ReadBound(const QString& fifo, int seconds) : pFifo(QFile::encodeName(fifo)) {
    getrlimit(RLIMIT_AS, &pOld);
    rlimit limited = pOld;
    limited.rlim_cur = AddressSpace() + (rlim_t(1) << 30);
    setrlimit(RLIMIT_AS, &limited);
    pClock.start();
    pWatch = std::thread([this, seconds] {
      while (!pDone && pClock.elapsed() < seconds * 1000) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      while (!pDone) {
        const int writer = ::open(pFifo.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
  }
  ~ReadBound() {
    pDone = true;
    pWatch.join();
    setrlimit(RLIMIT_AS, &pOld);
  }
  bool Expired(int seconds) const { return pClock.elapsed() >= seconds * 1000; }

 private:
  static rlim_t AddressSpace() {
    QFile status("/proc/self/statm");
    return status.open(QIODevice::ReadOnly) ? rlim_t(status.readAll().split(' ').value(0).toULongLong()) *
                                                  rlim_t(sysconf(_SC_PAGESIZE))
                                            : RLIM_INFINITY / 2;
  }

  QByteArray pFifo;
  rlimit pOld{};
  QElapsedTimer pClock;
  std::atomic<bool> pDone = false;
  std::thread pWatch;
};

}  // namespace

class PreferencesTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void noFileGivesEmptyValuesAndCreatesNothing();
  void typedGetters_data();
  void typedGetters();
  void settersChangeOnlyTheirOwnKind();
  void templatesFolderSurvivesSaveAndReload();
  void referenceAddressAsStored_data();
  void referenceAddressAsStored();
  void referenceAddressWritten_data();
  void referenceAddressWritten();
  void legacyFileIsReadWhileTheNewOneIsMissing();
  void folderInPlaceOfTheFile();
  void failedSaveKeepsTheOldFile_data();
  void failedSaveKeepsTheOldFile();
  void missingDataFolderIsMadeWithItsParents_data();
  void missingDataFolderIsMadeWithItsParents();
  void valueThatCannotBeWrittenRaisesFromSave();
  void loadOfABadFile_data();
  void loadOfABadFile();
  void subFolderNameIsTrimmed();
  void locationLookUps();
  void sharedFolderSettingsApplyOnlyToWhatItMakes();
  void savedFileLoadsInAnotherReader();

 private:
  QString path(const QString& relative) const { return pRoot->filePath(relative); }
  QString prefsFile() const { return path("data/" + identifier() + "/" + fileName()); }
  QString legacyFile() const { return path("config/" + fileName()); }
  std::unique_ptr<Zobrin_Prefs> store() const { return Zobrin_Prefs::MakeForApplication(); }

  std::unique_ptr<QTemporaryDir> pRoot;
  RecordingMessageBoxes pMessages;
};

void PreferencesTest::init() {
  pRoot = std::make_unique<QTemporaryDir>();
  QVERIFY(pRoot->isValid());
  UserFolders folders;
  for (const char* name : {"config", "data", "shared-config", "shared-data"}) QDir(path(".")).mkdir(name);
  folders.userPreferences = FileLocation(path("config"));
  folders.userData = FileLocation(path("data"));
  folders.sharedPreferences = FileLocation(path("shared-config"));
  folders.sharedData = FileLocation(path("shared-data"));
  UserFolders::setCurrent(folders);
  pMessages.shown.clear();
  MessageBoxes::setCurrent(&pMessages);
}

void PreferencesTest::cleanup() {
  MessageBoxes::setCurrent(nullptr);
  UserFolders::setCurrent(UserFolders());
  pRoot.reset();
}

void PreferencesTest::noFileGivesEmptyValuesAndCreatesNothing() {
  const auto prefs = store();
  QCOMPARE(prefs->GetStringPref("TemplatesFolder"), QString());
  QCOMPARE(prefs->Plist().Count(), 0);
  QVERIFY(QDir(path("data")).isEmpty());
  QVERIFY(pMessages.shown.isEmpty());
}

void PreferencesTest::typedGetters_data() {
  QTest::addColumn<Value>("value");  // stored under "Key"; absent: no entry
  QTest::addColumn<bool>("boolean");
  QTest::addColumn<qint64>("integer");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("texts");
  QTest::addColumn<QString>("has");  // which Has operation answers true

  const auto str = [](const QString& s) { return Value(std::make_shared<kova_StringProperty>(s)); };
  auto mixed = std::make_shared<kova_ArrayProperty>();
  mixed->Append("x");
  mixed->Append(5);
  mixed->Append(true);
  mixed->Append(std::make_shared<kova_DictProperty>());
  mixed->Append(Value());
  QTest::newRow("no entry") << Value() << false << qint64(0) << "" << QStringList() << "";
  QTest::newRow("string 42") << str("42") << false << qint64(42) << "42" << QStringList() << "string";
  QTest::newRow("string -3.9") << str("-3.9") << false << qint64(-3) << "-3.9" << QStringList() << "string";
  QTest::newRow("string 12abc") << str("12abc") << false << qint64(12) << "12abc" << QStringList() << "string";
  QTest::newRow("word") << str("word") << false << qint64(0) << "word" << QStringList() << "string";
  QTest::newRow("integer") << Value(std::make_shared<kova_IntegerProperty>(5)) << false << qint64(5) << ""
                           << QStringList() << "integer";
  QTest::newRow("boolean") << Value(std::make_shared<kova_BooleanProperty>(true)) << true << qint64(0) << ""
                           << QStringList() << "boolean";
  QTest::newRow("array") << Value(mixed) << false << qint64(0) << "" << QStringList{"x", "5", "true", ""}
                         << "array";
  QTest::newRow("dict") << Value(std::make_shared<kova_DictProperty>()) << false << qint64(0) << ""
                        << QStringList() << "";
  QTest::newRow("real") << Value(std::make_shared<kova_RealProperty>(2.5)) << false << qint64(0) << ""
                        << QStringList() << "";
}

void PreferencesTest::typedGetters() {
  QFETCH(Value, value);
  QFETCH(bool, boolean);
  QFETCH(qint64, integer);
  QFETCH(QString, text);
  QFETCH(QStringList, texts);
  QFETCH(QString, has);
  const auto prefs = store();
  prefs->SetProperty("Key", value);
  QCOMPARE(prefs->GetBooleanPref("key"), boolean);
  QCOMPARE(prefs->GetIntegerPref("key"), integer);
  QCOMPARE(prefs->GetStringPref("key"), text);
  QCOMPARE(prefs->GetStringArrayPref("key"), texts);
  QCOMPARE(prefs->HasArrayPref("KEY"), has == "array");
  QCOMPARE(prefs->HasBooleanPref("KEY"), has == "boolean");
  QCOMPARE(prefs->HasIntegerPref("KEY"), has == "integer");
  QCOMPARE(prefs->HasStringPref("KEY"), has == "string");
  QCOMPARE(prefs->GetPrefType("Key"), 0);
  QCOMPARE(prefs->GetProperty("kEy"), value);
}

void PreferencesTest::settersChangeOnlyTheirOwnKind() {
  const auto prefs = store();
  prefs->SetIntegerPref("TemplatesFolder", 5);
  prefs->SetStringPref("TemplatesFolder", "ignored");
  prefs->SetBooleanPref("TemplatesFolder", true);
  QCOMPARE(prefs->GetIntegerPref("TemplatesFolder"), 5);
  QVERIFY(!prefs->HasStringPref("TemplatesFolder"));

  prefs->SetProperty("TemplatesFolder", std::make_shared<kova_StringProperty>("2F 61"));
  const Value held = prefs->GetProperty("TemplatesFolder");
  prefs->SetStringPref("templatesfolder", "2F 62");  // in place: holders see it
  QCOMPARE(held->GetValueAsString(), "2F 62");
  prefs->SetProperty("TemplatesFolder", Value());
  QCOMPARE(prefs->GetProperty("TemplatesFolder"), held);

  prefs->SetBooleanPref("Flag", true);
  prefs->SetBooleanPref("flag", false);
  prefs->SetIntegerPref("Count", 1);
  prefs->SetIntegerPref("COUNT", 2);
  QCOMPARE(DumpList(prefs->Plist()), "{TemplatesFolder=string:2F 62, Flag=boolean:false, Count=integer:2}");
  prefs->Save();
  QVERIFY(readAll(prefsFile()).contains("<key>TemplatesFolder</key>"));
}

void PreferencesTest::templatesFolderSurvivesSaveAndReload() {
  const QString hex = "2F 74 6D 70 2F 54 65 6D 70 6C 61 74 65 73";
  auto first = store();
  first->SetStringPref("TemplatesFolder", hex);
  first->Save();
  QVERIFY(pMessages.shown.isEmpty());
  QVERIFY(QFileInfo(prefsFile()).isFile());
  QCOMPARE(readAll(prefsFile()), first->Plist().GetXMLString().toUtf8());
  QCOMPARE(store()->GetStringPref("TemplatesFolder"), hex);
  QCOMPARE(QDir(path("data/" + identifier())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
           QStringList{fileName()});
}

// The reference address a file gives, whatever wrote it: an earlier
// version (no key), a hand, or another kind of value under the key.
void PreferencesTest::referenceAddressAsStored_data() {
  QTest::addColumn<QByteArray>("file");  // "" none
  QTest::addColumn<QString>("address");
  const QString address = "https://mirror.example.org/ref/";
  QTest::newRow("no file") << QByteArray() << "";
  QTest::newRow("a file of an earlier version") << plistWith("TemplatesFolder", "2F 74 6D 70") << "";
  QTest::newRow("an address") << plistWith(LanguageReferencePref::kKey, address) << address;
  QTest::newRow("blanks around it") << plistWith(LanguageReferencePref::kKey, " \t" + address + "\n") << address;
  QTest::newRow("empty") << plistWith(LanguageReferencePref::kKey, "") << "";
  QTest::newRow("not an address the pages can hold")
      << plistWith(LanguageReferencePref::kKey, "https://x.org/\"><script>") << "";
  QTest::newRow("another scheme") << plistWith(LanguageReferencePref::kKey, "file:///usr/share/ref/") << "";
  kova_PropertyList number;
  number.Add(LanguageReferencePref::kKey, qint64(7));
  QTest::newRow("a number under the key") << number.GetXMLString().toUtf8() << "";
}

void PreferencesTest::referenceAddressAsStored() {
  QFETCH(QByteArray, file);
  if (!file.isEmpty()) {
    QVERIFY(QDir().mkpath(QFileInfo(prefsFile()).absolutePath()));
    QVERIFY(writeAll(prefsFile(), file));
  }
  QTEST(LanguageReferencePref::Read(*store()), "address");
  QVERIFY(pMessages.shown.isEmpty());
}

// What a write leaves in the file: an address, trimmed; the empty text
// only where the key was; nothing for text no href can hold.
void PreferencesTest::referenceAddressWritten_data() {
  QTest::addColumn<QString>("before");  // "(none)": no key
  QTest::addColumn<QString>("written");
  QTest::addColumn<bool>("stored");
  QTest::addColumn<QString>("after");  // "(none)": no key
  const QString address = "http://localhost:8080/ref/";
  const QString earlier = "https://earlier.example/";
  QTest::newRow("an address") << "(none)" << address << true << address;
  QTest::newRow("trimmed") << earlier << "  " + address + " " << true << address;
  QTest::newRow("empty adds no key") << "(none)" << "" << true << "(none)";
  QTest::newRow("blanks: the build's own") << earlier << "   " << true << "";
  QTest::newRow("another scheme refused") << earlier << "ftp://example.org/" << false << earlier;
  QTest::newRow("a quote refused") << "(none)" << "https://example.org/\"" << false << "(none)";
  QTest::newRow("no scheme refused") << earlier << "docs.example.org/" << false << earlier;
}

void PreferencesTest::referenceAddressWritten() {
  QFETCH(QString, before);
  QFETCH(QString, written);
  QFETCH(bool, stored);
  QFETCH(QString, after);
  auto prefs = store();
  if (before != "(none)") prefs->SetStringPref(LanguageReferencePref::kKey, before);
  QCOMPARE(LanguageReferencePref::Write(*prefs, written), stored);
  prefs->Save();
  const auto reread = store();
  QCOMPARE(reread->HasStringPref(LanguageReferencePref::kKey), after != "(none)");
  if (after != "(none)") QCOMPARE(reread->GetStringPref(LanguageReferencePref::kKey), after);
  QCOMPARE(LanguageReferencePref::Read(*reread), after == "(none)" ? QString() : after);
}

void PreferencesTest::legacyFileIsReadWhileTheNewOneIsMissing() {
  const QByteArray legacy = plistWith("TemplatesFolder", "legacy");
  QVERIFY(writeAll(legacyFile(), legacy));
  auto prefs = store();
  QCOMPARE(prefs->GetStringPref("TemplatesFolder"), "legacy");
  QVERIFY(!QFileInfo::exists(path("data/" + identifier())));

  prefs->SetStringPref("TemplatesFolder", "new");
  prefs->Save();
  QVERIFY(pMessages.shown.isEmpty());
  QCOMPARE(readAll(legacyFile()), legacy);
  QCOMPARE(store()->GetStringPref("TemplatesFolder"), "new");  // both there: the new one wins
}

void PreferencesTest::folderInPlaceOfTheFile() {
  QVERIFY(QDir().mkpath(prefsFile()));
  QVERIFY(writeAll(legacyFile(), plistWith("TemplatesFolder", "legacy")));
  auto prefs = store();
  QCOMPARE(prefs->GetStringPref("TemplatesFolder"), "legacy");
  prefs->Save();
  prefs->Save();
  QCOMPARE(pMessages.shown, QStringList({kSaveFailed, kSaveFailed}));
  QVERIFY(QFileInfo(prefsFile()).isDir());
}

void PreferencesTest::failedSaveKeepsTheOldFile_data() {
  QTest::addColumn<QString>("failure");
  QTest::newRow("write fails when the file is closed") << "limit, short text";
  QTest::newRow("write fails while writing") << "limit, long text";
  QTest::newRow("sub-folder is a file") << "sub-folder file";
  QTest::newRow("data folder through a file") << "data through file";
  QTest::newRow("data folder is a file") << "data is file";
  QTest::newRow("data folder where none can be made") << "data unmakeable";
  QTest::newRow("no data folder known") << "no data folder";
  QTest::newRow("empty file name") << "no file name";
  QTest::newRow("empty sub-folder name") << "no sub-folder name";
}

void PreferencesTest::failedSaveKeepsTheOldFile() {
  QFETCH(QString, failure);
  auto prefs = store();
  prefs->SetStringPref("TemplatesFolder", "old");
  prefs->Save();
  const QByteArray old = readAll(prefsFile());
  QVERIFY(old.contains("old"));
  QVERIFY(pMessages.shown.isEmpty());

  const QString newText = failure.endsWith("long text") ? QString(40000, u'n') : QString("new");
  if (failure == "sub-folder file") {
    prefs = kova_Preferences::Make<Zobrin_Prefs>(fileName(), "plain-file");
    QVERIFY(writeAll(path("data/plain-file"), "not a folder"));
  } else if (failure == "data through file") {
    QVERIFY(writeAll(path("file"), "not a folder"));
    UserFolders folders = UserFolders::current();
    folders.userData = FileLocation(path("file/data"));
    UserFolders::setCurrent(folders);
  } else if (failure == "data is file") {
    QVERIFY(writeAll(path("file"), "not a folder"));
    UserFolders folders = UserFolders::current();
    folders.userData = FileLocation(path("file"));
    UserFolders::setCurrent(folders);
  } else if (failure == "data unmakeable") {
    // Not even root may make a folder there.
    UserFolders folders = UserFolders::current();
    folders.userData = FileLocation("/proc/zobrin-test-home/.local/share");
    UserFolders::setCurrent(folders);
  } else if (failure == "no data folder") {
    UserFolders folders = UserFolders::current();
    folders.userData = FileLocation();
    UserFolders::setCurrent(folders);
  } else if (failure == "no file name") {
    prefs = kova_Preferences::Make<Zobrin_Prefs>("", identifier());
  } else if (failure == "no sub-folder name") {
    prefs = kova_Preferences::Make<Zobrin_Prefs>(fileName(), "  ");
  }
  prefs->SetStringPref("TemplatesFolder", newText);
  if (failure.startsWith("limit")) {
    const FileSizeLimit limit(64);
    prefs->Save();
  } else {
    prefs->Save();
  }
  QCOMPARE(pMessages.shown, QStringList{kSaveFailed});
  QCOMPARE(prefs->GetStringPref("TemplatesFolder"), newText);  // the list in memory stays
  QCOMPARE(readAll(prefsFile()), old);
  QCOMPARE(QDir(path("data/" + identifier())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
           QStringList{fileName()});
}

void PreferencesTest::missingDataFolderIsMadeWithItsParents_data() {
  QTest::addColumn<QStringList>("existing");     // folders there before, each rwxr-x--x
  QTest::addColumn<QString>("dataHome");         // XDG_DATA_HOME; empty: unset
  QTest::addColumn<QString>("dataFolder");       // where the standard paths put the data
  QTest::addColumn<QStringList>("made");         // every level the save must make
  const QString app = identifier();
  QTest::newRow("home without .local")
      << QStringList{"home"} << QString() << "home/.local/share"
      << QStringList{"home/.local", "home/.local/share", "home/.local/share/" + app};
  QTest::newRow("home with .local but no share")
      << QStringList{"home", "home/.local"} << QString() << "home/.local/share"
      << QStringList{"home/.local/share", "home/.local/share/" + app};
  QTest::newRow("XDG_DATA_HOME at a missing nested folder")
      << QStringList{"home"} << "xdg/a/b/data" << "xdg/a/b/data"
      << QStringList{"xdg", "xdg/a", "xdg/a/b", "xdg/a/b/data", "xdg/a/b/data/" + app};
}

// As on a new account: the store saves, making every missing level private
// to the user and leaving the folders that were there as they were.
void PreferencesTest::missingDataFolderIsMadeWithItsParents() {
  QFETCH(QStringList, existing);
  QFETCH(QString, dataHome);
  QFETCH(QString, dataFolder);
  QFETCH(QStringList, made);
  const QFileDevice::Permissions kept = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::ExeGroup | QFile::ExeOther;
  for (const QString& folder : existing) {
    QVERIFY(QDir().mkpath(path(folder)));
    QVERIFY(QFile::setPermissions(path(folder), kept));
  }
  AccountHome::Variables xdg;
  if (!dataHome.isEmpty()) xdg["XDG_DATA_HOME"] = path(dataHome);
  const AccountHome home(path("home"), xdg);
  QCOMPARE(UserFolders::current().userData.path(), path(dataFolder));
  for (const QString& level : made) QVERIFY2(!QFileInfo::exists(path(level)), qPrintable(level));

  auto prefs = store();
  prefs->SetStringPref("TemplatesFolder", "fresh");
  prefs->Save();
  QVERIFY(pMessages.shown.isEmpty());
  for (const QString& level : made) QCOMPARE(PermissionsOf(path(level)), 0700);
  for (const QString& folder : existing) QCOMPARE(PermissionsOf(path(folder)), 0751);
  QVERIFY(QFileInfo(path(made.last() + "/" + fileName())).isFile());
  QCOMPARE(store()->GetStringPref("TemplatesFolder"), "fresh");
}

// Not a failure of the file: the error reaches the caller, no message shows
// and the old file stays.
void PreferencesTest::valueThatCannotBeWrittenRaisesFromSave() {
  auto prefs = store();
  prefs->SetStringPref("TemplatesFolder", "old");
  prefs->Save();
  const QByteArray old = readAll(prefsFile());
  prefs->Plist().Add("When", SharedDate());
  QVERIFY_THROWS_EXCEPTION(NilObjectException, prefs->Save());
  QVERIFY(pMessages.shown.isEmpty());
  QCOMPARE(readAll(prefsFile()), old);
}

// Whatever stands in the file's place, a load ends at once and a new store
// starts empty; only a regular file of at most 16 MB, links followed, is
// read, so a FIFO (whose open would wait for a writer) and the zero device
// (which never ends) are left unread like a file that cannot be opened.
void PreferencesTest::loadOfABadFile_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("after");  // of a Load by a store that held Kept
  QTest::newRow("cannot be opened") << "socket" << "{Kept=string:yes}";
  QTest::newRow("FIFO") << "fifo" << "{Kept=string:yes}";
  QTest::newRow("link to the zero device") << "zero" << "{Kept=string:yes}";
  QTest::newRow("link to a FIFO") << "fifo link" << "{Kept=string:yes}";
  QTest::newRow("property list above 16 MB") << "oversized" << "{Kept=string:yes}";
  QTest::newRow("holds a refused date") << "bad date" << "{Kept=string:yes}";
  QTest::newRow("not a property list") << "text" << "{}";
}

void PreferencesTest::loadOfABadFile() {
  QFETCH(QString, file);
  QFETCH(QString, after);
  auto prefs = store();
  prefs->SetStringPref("Kept", "yes");
  prefs->Save();
  QVERIFY(QFile::remove(prefsFile()));
  const QString fifo = path("fifo");
  QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
  std::unique_ptr<SocketFile> socket;
  if (file == "socket") {
    socket = std::make_unique<SocketFile>(prefsFile());
    QVERIFY(socket->Made());
  } else if (file == "fifo") {
    QVERIFY(QFile::rename(fifo, prefsFile()));
  } else if (file == "fifo link" || file == "zero") {
    QVERIFY(QFile::link(file == "zero" ? "/dev/zero" : fifo, prefsFile()));
  } else if (file == "oversized") {
    // Well-formed: the blanks after the list are allowed.
    const QByteArray list = plistWith("Big", "read");
    QVERIFY(writeAll(prefsFile(), list + QByteArray(16 * 1024 * 1024 + 1 - list.size(), ' ')));
  } else {
    QVERIFY(writeAll(prefsFile(), file == "text" ? QByteArray("not XML")
                                                 : "<plist version=\"1.0\"><dict><key>d</key>"
                                                   "<date>yesterday</date></dict></plist>"));
  }

  constexpr int kSeconds = 5;
  const ReadBound bound(file == "fifo" ? prefsFile() : fifo, kSeconds);
  prefs->Load();
  QCOMPARE(DumpList(prefs->Plist()), after);
  QCOMPARE(DumpList(store()->Plist()), QStringLiteral("{}"));
  QVERIFY2(!bound.Expired(kSeconds), "a load waited for the file");
  QVERIFY(pMessages.shown.isEmpty());
}

void PreferencesTest::subFolderNameIsTrimmed() {
  auto prefs = kova_Preferences::Make(fileName(), "  Sub  ");
  prefs->SetStringPref("k", "v");
  prefs->Save();
  QVERIFY(pMessages.shown.isEmpty());
  QVERIFY(QFileInfo(path("data/Sub/" + fileName())).isFile());
  QCOMPARE(kova_Preferences::Make(fileName(), "Sub")->GetStringPref("k"), "v");
}

void PreferencesTest::locationLookUps() {
  using P = kova_Preferences;
  QVERIFY(P::GetUserAppSupportSubFolderFolderItem("App", Operation::LookUp).isNone());
  QVERIFY(!QFileInfo::exists(path("data/App")));
  QCOMPARE(P::GetUserAppSupportSubFolderFolderItem("App", Operation::CreateIfMissing).path(), path("data/App"));
  QVERIFY(QFileInfo(path("data/App")).isDir());
  QCOMPARE(P::GetUserAppSupportSubFolderFolderItem("App", Operation::LookUp).path(), path("data/App"));
  QVERIFY(writeAll(path("data/File"), "x"));
  QVERIFY(P::GetUserAppSupportSubFolderFolderItem("File", Operation::CreateIfMissing).isNone());
  for (const QString& name : {QString("  "), QString(".."), QString("a/b")})
    QVERIFY2(P::GetUserAppSupportSubFolderFolderItem(name, Operation::CreateIfMissing).isNone(), qPrintable(name));
  QVERIFY(!QFileInfo::exists(path("data/a")));

  // Preferences files: never a folder made, a missing file only on request.
  QVERIFY(P::GetUserPreferenceFileFolderItem("f.txt", Operation::CreateIfMissing, "Sub").isNone());
  QVERIFY(!QFileInfo::exists(path("config/Sub")));
  QVERIFY(P::GetUserPreferenceFileFolderItem("f.txt", Operation::LookUp, "").isNone());
  QCOMPARE(P::GetUserPreferenceFileFolderItem("f.txt", Operation::CreateIfMissing, " ").path(),
           path("config/f.txt"));
  QVERIFY(!QFileInfo::exists(path("config/f.txt")));
  QVERIFY(QDir().mkpath(path("shared-config/Sub/dir.txt")));
  QVERIFY(writeAll(path("shared-config/Sub/f.txt"), "x"));
  QCOMPARE(P::GetSharedPreferenceFileFolderItem("f.txt", Operation::LookUp, "Sub").path(),
           path("shared-config/Sub/f.txt"));
  QVERIFY(P::GetSharedPreferenceFileFolderItem("dir.txt", Operation::CreateIfMissing, "Sub").isNone());

  UserFolders::setCurrent(UserFolders());
  QVERIFY(P::GetUserAppSupportSubFolderFolderItem("App", Operation::LookUp).isNone());
  QVERIFY(P::GetUserPreferenceFileFolderItem("f.txt", Operation::CreateIfMissing, "").isNone());
}

void PreferencesTest::sharedFolderSettingsApplyOnlyToWhatItMakes() {
  using P = kova_Preferences;
  QVERIFY(P::GetSharedAppSupportSubFolderFolderItem("Made", Operation::LookUp).isNone());
  QVERIFY(!QFileInfo::exists(path("shared-data/Made")));
  const FileLocation made = P::GetSharedAppSupportSubFolderFolderItem("Made", Operation::CreateIfMissing);
  QCOMPARE(made.path(), path("shared-data/Made"));
  QCOMPARE(PermissionsOf(made.path()), 0775);

  QVERIFY(QDir().mkdir(path("shared-data/Kept")));
  QVERIFY(QFile::setPermissions(path("shared-data/Kept"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  QCOMPARE(P::GetSharedAppSupportSubFolderFolderItem("Kept", Operation::LookUp).path(), path("shared-data/Kept"));
  QCOMPARE(P::GetSharedAppSupportSubFolderFolderItem("Kept", Operation::CreateIfMissing).path(),
           path("shared-data/Kept"));
  QCOMPARE(PermissionsOf(path("shared-data/Kept")), 0700);

  // The shared folder belongs to the system: when it is missing, nothing is
  // made in its place, unlike the user's own data folder.
  UserFolders folders = UserFolders::current();
  folders.sharedData = FileLocation(path("no-shared/data"));
  UserFolders::setCurrent(folders);
  QVERIFY(P::GetSharedAppSupportSubFolderFolderItem("Made", Operation::CreateIfMissing).isNone());
  QVERIFY(!QFileInfo::exists(path("no-shared")));
}

// Python's own property-list reader takes the file as it stands.
void PreferencesTest::savedFileLoadsInAnotherReader() {
  const QString python = QStandardPaths::findExecutable("python3");
  if (python.isEmpty()) QSKIP("python3 is not installed");

  auto prefs = store();
  prefs->SetStringPref("TemplatesFolder", "2F 74 6D 70");
  prefs->SetStringPref("Text", QStringLiteral("<Grüße & \"tschüss\"> 日本"));
  prefs->SetIntegerPref("Count", -42);
  prefs->SetIntegerPref("Big", (qint64(1) << 53) + 1);
  prefs->SetBooleanPref("On", true);
  prefs->SetBooleanPref("Off", false);
  prefs->SetProperty("Ratio", std::make_shared<kova_RealProperty>(-2.5e-10));
  QByteArray bytes("\x00\x01\xfe\xff" "AB", 6);
  bytes = bytes.repeated(20);
  prefs->SetProperty("Bytes", std::make_shared<kova_DataProperty>(bytes, false));
  prefs->Plist().Add("When", std::make_shared<QDateTime>(QDate(987, 3, 4), QTime(5, 6, 7)));
  auto list = std::make_shared<kova_ArrayProperty>();
  list->Append("a");
  list->Append(1);
  auto inner = std::make_shared<kova_DictProperty>();
  inner->Add("inner", "x");
  list->Append(inner);
  prefs->SetProperty("List", list);
  prefs->Save();
  QVERIFY(pMessages.shown.isEmpty());

  const QString script = QStringLiteral(R"(
import plistlib, sys
def dump(v):
    if isinstance(v, dict): return "{" + ", ".join(k + "=" + dump(x) for k, x in v.items()) + "}"
    if isinstance(v, list): return "[" + ", ".join(dump(x) for x in v) + "]"
    if isinstance(v, bool): return "boolean:" + ("true" if v else "false")
    if isinstance(v, int): return "integer:%d" % v
    if isinstance(v, float): return "real:" + repr(v)
    if isinstance(v, bytes): return "data:" + v.hex()
    if isinstance(v, str): return "string:" + v
    return "date:" + v.isoformat(sep=" ")
with open(sys.argv[1], "rb") as f:
    sys.stdout.buffer.write(dump(plistlib.load(f)).encode("utf-8"))
)");
  QProcess process;
  process.start(python, {"-c", script, prefsFile()});
  QVERIFY(process.waitForFinished(30000));
  QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
  QCOMPARE(process.exitCode(), 0);
  QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()),
           QStringLiteral("{TemplatesFolder=string:2F 74 6D 70, Text=string:<Grüße & \"tschüss\"> 日本, "
                          "Count=integer:-42, Big=integer:9007199254740993, On=boolean:true, "
                          "Off=boolean:false, Ratio=real:-2.5e-10, Bytes=data:") +
               QString::fromLatin1(bytes.toHex()) +
               QStringLiteral(", When=date:0987-03-04 05:06:07, List=[string:a, integer:1, {inner=string:x}]}"));
}

ZOB_REGISTER_TEST(PreferencesTest)
#include "tst_Preferences.moc"
