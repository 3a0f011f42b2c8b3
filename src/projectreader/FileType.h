#pragma once

#include <QString>
#include <QtGlobal>

// One file type: the files a dialog offers under a display name. Taking the
// text form registers the type with FileTypeRegistry::Shared(); setting any
// attribute of a registered type withdraws the registration until the next
// text form, so the registry never holds stale attributes. Destroying a
// record withdraws it as well.
class FileType {
 public:
  FileType() = default;
  ~FileType();
  FileType(const FileType&) = delete;
  FileType& operator=(const FileType&) = delete;

  QString DisplayName() const { return pDisplayName; }
  void SetDisplayName(const QString& value) { Set(pDisplayName, value); }

  // One or more extensions separated by ";".
  QString Extensions() const { return pExtensions; }
  void SetExtensions(const QString& value) { Set(pExtensions, value); }

  // Classic four-character type and creator codes, or empty.
  QString MacType() const { return pMacType; }
  void SetMacType(const QString& value) { Set(pMacType, value); }
  QString MacCreator() const { return pMacCreator; }
  void SetMacCreator(const QString& value) { Set(pMacCreator, value); }

  QString MIMEType() const { return pMIMEType; }
  void SetMIMEType(const QString& value) { Set(pMIMEType, value); }

  // True for the types the application only uses, false for its own.
  bool Imported() const { return pImported; }
  void SetImported(bool value) { Set(pImported, value); }

  // The identifier of a more general type this one conforms to, or empty.
  QString ConformsTo() const { return pConformsTo; }
  void SetConformsTo(const QString& value) { Set(pConformsTo, value); }

  QString UniformTypeIdentifier() const { return pUniformTypeIdentifier; }
  void SetUniformTypeIdentifier(const QString& value) { Set(pUniformTypeIdentifier, value); }

  // The display name, which dialogs take as a filter of this one type.
  // Registers the type first unless it is registered already.
  QString ToText() const;
  bool IsRegistered() const { return pRegistration != 0; }

 private:
  template <typename T>
  void Set(T& field, const T& value) {
    Withdraw();
    field = value;
  }
  void Withdraw();

  QString pDisplayName;
  QString pExtensions;
  QString pMacType;
  QString pMacCreator;
  QString pMIMEType;
  bool pImported = false;
  QString pConformsTo;
  QString pUniformTypeIdentifier;

  // Registration id in the shared registry; 0 while not registered. Taking
  // the text form may register, so it changes even on a const record.
  mutable quint64 pRegistration = 0;
};
