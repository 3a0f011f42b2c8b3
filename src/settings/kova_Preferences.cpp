#include "settings/kova_Preferences.h"

#include "platform/MakeFolderPath.h"
#include "platform/MessageBoxes.h"
#include "platform/RuntimeException.h"
#include "platform/SystemCalls.h"
#include "platform/UserFolders.h"
#include "settings/LenientNumber.h"
#include "settings/kova_ArrayProperty.h"
#include "settings/kova_BooleanProperty.h"
#include "settings/kova_IntegerProperty.h"
#include "settings/kova_StringProperty.h"

#include <QFile>
#include <QSaveFile>
#include <optional>

namespace {

// The largest preferences file read. The file holds a few short texts; a
// window-state list of every control stays far below this, so a file this
// big is not one this program wrote, and reading it would only cost memory.
constexpr qint64 kMaxPreferencesFileSize = qint64(16) * 1024 * 1024;

using Operation = kova_Preferences::eOperationType;

bool creates(Operation operation) { return operation == Operation::CreateIfMissing; }

bool isFolder(const FileLocation& location) { return location.exists() && location.isFolder(); }

// The child of that name; none for a name that would leave the folder or
// name a path below it rather than one item.
FileLocation ChildNamed(const FileLocation& parent, const QString& name) {
  if (name == u"." || name == u".." || name.contains(u'/') || name.contains(QChar(0)))
    return FileLocation();
  return parent.child(name);
}

// Steps the folder and file rules share: a parent folder that exists and a
// name that is not blank give the child of that name.
FileLocation ChildOfFolder(const FileLocation& parent, const QString& name) {
  if (parent.isNone() || name.trimmed().isEmpty() || !isFolder(parent)) return FileLocation();
  return ChildNamed(parent, name);
}

// Whether the sub-folder rule may make a missing parent. The user's data
// folder is often not there yet on a new account, and is made with the
// sub-folder; a shared folder belongs to the system and is never made here.
enum class MissingParent { Make, Absent };

// The sub-folder rule: the folder, made first with CreateIfMissing; none
// when it is missing, cannot be made, or is a file. `created` tells whether
// this call made it.
FileLocation GetSubfolderFolderItem(const FileLocation& parent, const QString& name, Operation operation,
                                    MissingParent missingParent, bool* created = nullptr) {
  const bool parentToMake = missingParent == MissingParent::Make && creates(operation) && !parent.isNone() &&
                            !parent.exists();
  const FileLocation child = !parentToMake              ? ChildOfFolder(parent, name)
                             : name.trimmed().isEmpty() ? FileLocation()
                                                        : ChildNamed(parent, name);
  if (child.isNone()) return FileLocation();
  if (!child.exists() && creates(operation)) {
    const bool made = MakeFolderPath(child.path());
    if (created) *created = made;
  }
  return isFolder(child) ? child : FileLocation();
}

// The file rule: an existing file that is not a folder, or with
// CreateIfMissing the location of a file not there yet. Nothing is created.
FileLocation GetFileFolderItem(const FileLocation& parent, const QString& name, Operation operation) {
  const FileLocation child = ChildOfFolder(parent, name);
  if (child.isNone()) return FileLocation();
  if (child.exists()) return child.isFolder() ? FileLocation() : child;
  return creates(operation) ? child : FileLocation();
}

FileLocation PreferenceFile(const FileLocation& preferencesFolder, const QString& fileName,
                            Operation operation, const QString& subFolderName) {
  if (!isFolder(preferencesFolder)) return FileLocation();
  const FileLocation parent = subFolderName.trimmed().isEmpty()
                                  ? preferencesFolder
                                  : ChildNamed(preferencesFolder, subFolderName);
  return GetFileFolderItem(parent, fileName, operation);
}

// Gives a shared folder to root, and to the group "admin" where the system
// has one, readable and searchable by all and writable by owner and group.
// Failures are not reported: without the rights the folder stays as made.
void ShareFolder(const FileLocation& folder) {
  SystemCalls::ShareWithAdministrators(QFile::encodeName(folder.path()));
}

// The whole preferences file, or none when it is anything but a regular file
// (links followed) of at most kMaxPreferencesFileSize bytes, or cannot be
// read. The kind and size are judged on the opened descriptor, so nothing can
// take the file's place between the check and the read: the open does not
// wait for a FIFO's writer, and a device such as /dev/zero is never read.
std::optional<QByteArray> ReadPreferenceBytes(const FileLocation& file) {
  const int descriptor = SystemCalls::OpenForReadingNoWait(QFile::encodeName(file.path()));
  if (descriptor < 0) return std::nullopt;
  QFile input;
  if (!input.open(descriptor, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
    SystemCalls::Close(descriptor);
    return std::nullopt;
  }
  qint64 size = 0;
  if (!SystemCalls::IsRegularFile(descriptor, size) || size > kMaxPreferencesFileSize) return std::nullopt;
  // One byte beyond the measured size shows a file that is still being
  // written, or one whose size the system does not report: neither is read.
  const QByteArray bytes = input.read(size + 1);
  if (input.error() != QFileDevice::NoError || bytes.size() > size) return std::nullopt;
  return bytes;
}

}  // namespace

kova_Preferences::kova_Preferences(ConstructionKey, const QString& fileName, const QString& subFolderName)
    : pAppSupportSubFolderName(subFolderName.trimmed()), pPrefFileName(fileName) {}

bool kova_Preferences::GetBooleanPref(const QString& key) const {
  const auto value = std::dynamic_pointer_cast<kova_BooleanProperty>(pPlist.GetItem(key));
  return value ? value->GetValue() : false;
}

qint64 kova_Preferences::GetIntegerPref(const QString& key) const {
  const auto value = pPlist.GetItem(key);
  if (const auto integer = std::dynamic_pointer_cast<kova_IntegerProperty>(value)) return integer->GetValue();
  if (const auto text = std::dynamic_pointer_cast<kova_StringProperty>(value))
    return LenientInteger(text->GetValueAsString());
  return 0;
}

qint64 kova_Preferences::GetPrefType(const QString&) const { return 0; }

std::shared_ptr<kova_PropertyCore> kova_Preferences::GetProperty(const QString& key) const {
  return pPlist.GetItem(key);
}

QStringList kova_Preferences::GetStringArrayPref(const QString& key) const {
  QStringList texts;
  if (const auto array = std::dynamic_pointer_cast<kova_ArrayProperty>(pPlist.GetItem(key)))
    for (qint64 i = 1; i <= array->Count(); ++i)
      if (const auto item = array->GetItem(i)) texts.append(item->GetValueAsString());
  return texts;
}

QString kova_Preferences::GetStringPref(const QString& key) const {
  const auto value = std::dynamic_pointer_cast<kova_StringProperty>(pPlist.GetItem(key));
  return value ? value->GetValueAsString() : QString();
}

bool kova_Preferences::HasArrayPref(const QString& key) const {
  return std::dynamic_pointer_cast<kova_ArrayProperty>(pPlist.GetItem(key)) != nullptr;
}

bool kova_Preferences::HasBooleanPref(const QString& key) const {
  return std::dynamic_pointer_cast<kova_BooleanProperty>(pPlist.GetItem(key)) != nullptr;
}

bool kova_Preferences::HasIntegerPref(const QString& key) const {
  return std::dynamic_pointer_cast<kova_IntegerProperty>(pPlist.GetItem(key)) != nullptr;
}

bool kova_Preferences::HasStringPref(const QString& key) const {
  return std::dynamic_pointer_cast<kova_StringProperty>(pPlist.GetItem(key)) != nullptr;
}

void kova_Preferences::Load() {
  FileLocation file = GetPrefFileFolderItem(eOperationType::LookUp);
  if (file.isNone()) file = GetLegacyPrefFileFolderItem();
  if (file.isNone()) return;

  const std::optional<QByteArray> bytes = ReadPreferenceBytes(file);
  if (!bytes) return;
  try {
    pPlist = kova_PropertyList(*bytes);
  } catch (const RuntimeException&) {
    // A well-formed file holding a value that cannot be built (a date the
    // date reading refuses): keep the list there was rather than end here.
  }
}

// The temporary file takes the old one's place only when the whole text has
// reached it; a short write or a failed flush cancels it. (QSaveFile alone
// would not notice a flush that fails, and replace the old file all the same.)
void kova_Preferences::Save() {
  const FileLocation file = GetPrefFileFolderItem(eOperationType::CreateIfMissing);
  bool done = false;
  if (!file.isNone()) {
    const QByteArray bytes = pPlist.GetXMLString().toUtf8();
    QSaveFile output(file.path());
    if (output.open(QIODevice::WriteOnly)) {
      if (output.write(bytes) != bytes.size() || !output.flush()) output.cancelWriting();
      done = output.commit();
    }
  }
  if (!done) MessageBoxes::current().ShowMessage(QStringLiteral("There was a problem saving the preferences."));
}

void kova_Preferences::SetBooleanPref(const QString& key, bool value) {
  const auto entry = pPlist.GetItem(key);
  if (!entry) pPlist.Add(key, value);
  else if (const auto boolean = std::dynamic_pointer_cast<kova_BooleanProperty>(entry)) boolean->SetValue(value);
}

void kova_Preferences::SetIntegerPref(const QString& key, qint64 value) {
  const auto entry = pPlist.GetItem(key);
  if (!entry) pPlist.Add(key, value);
  else if (const auto integer = std::dynamic_pointer_cast<kova_IntegerProperty>(entry)) integer->SetValue(value);
}

void kova_Preferences::SetProperty(const QString& key, const std::shared_ptr<kova_PropertyCore>& value) {
  if (value) pPlist.Add(key, value);
}

void kova_Preferences::SetStringPref(const QString& key, const QString& text) {
  const auto entry = pPlist.GetItem(key);
  if (!entry) pPlist.Add(key, text);
  else if (const auto string = std::dynamic_pointer_cast<kova_StringProperty>(entry)) string->SetValue(text);
}

FileLocation kova_Preferences::GetUserAppSupportSubFolderFolderItem(const QString& subFolderName,
                                                                    eOperationType operation) {
  return GetSubfolderFolderItem(UserFolders::current().userData, subFolderName, operation, MissingParent::Make);
}

FileLocation kova_Preferences::GetSharedAppSupportSubFolderFolderItem(const QString& subFolderName,
                                                                      eOperationType operation) {
  bool created = false;
  const FileLocation folder =
      GetSubfolderFolderItem(UserFolders::current().sharedData, subFolderName, operation, MissingParent::Absent,
                             &created);
  if (created && !folder.isNone()) ShareFolder(folder);
  return folder;
}

FileLocation kova_Preferences::GetUserPreferenceFileFolderItem(const QString& fileName,
                                                               eOperationType operation,
                                                               const QString& subFolderName) {
  return PreferenceFile(UserFolders::current().userPreferences, fileName, operation, subFolderName);
}

FileLocation kova_Preferences::GetSharedPreferenceFileFolderItem(const QString& fileName,
                                                                 eOperationType operation,
                                                                 const QString& subFolderName) {
  return PreferenceFile(UserFolders::current().sharedPreferences, fileName, operation, subFolderName);
}

// The names are tested as stored: a file name of blanks passes here.
FileLocation kova_Preferences::GetPrefFileFolderItem(eOperationType operation) const {
  if (pPrefFileName.isEmpty() || pAppSupportSubFolderName.isEmpty()) return FileLocation();
  const FileLocation folder = GetUserAppSupportSubFolderFolderItem(pAppSupportSubFolderName, operation);
  if (folder.isNone()) return FileLocation();
  const FileLocation file = ChildNamed(folder, pPrefFileName);
  if (file.isNone() || file.isFolder()) return FileLocation();
  return file.exists() || creates(operation) ? file : FileLocation();
}

FileLocation kova_Preferences::GetLegacyPrefFileFolderItem() const {
  if (pPrefFileName.trimmed().isEmpty()) return FileLocation();
  return GetUserPreferenceFileFolderItem(pPrefFileName, eOperationType::LookUp, QString());
}
