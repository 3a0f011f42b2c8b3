#pragma once

#include "platform/FileLocation.h"
#include "settings/kova_PropertyList.h"

#include <QStringList>
#include <memory>

// The application's settings: named, typed values in one property list, read
// from its file when the store is made and written back only by Save. The
// file is the one named by the file name in the sub-folder of that name of
// the user's application-data folder; a file of the same name directly in the
// user's preferences folder is read when that one is missing, never written.
// The class also finds per-application folders and files for others, in the
// folders UserFolders names.
class kova_Preferences {
 protected:
  // Only Make() constructs a store, so Load and SetupDefaults always run
  // once the final kind's overrides are in place.
  class ConstructionKey {
    friend class kova_Preferences;
    ConstructionKey() = default;
  };

 public:
  // What a location look-up may do: LookUp finds what exists and creates
  // nothing; CreateIfMissing creates a missing sub-folder and gives a file's
  // location also when the file does not exist yet (without creating it).
  enum class eOperationType : int { LookUp = 0, CreateIfMissing = 1 };

  // Makes the store, then loads its file and sets its defaults. The file name
  // is kept as given; the sub-folder name is trimmed.
  template <typename T = kova_Preferences>
  static std::unique_ptr<T> Make(const QString& fileName, const QString& subFolderName) {
    std::unique_ptr<T> store(new T(ConstructionKey(), fileName, subFolderName));
    store->Load();
    store->SetupDefaults();
    return store;
  }

  kova_Preferences(ConstructionKey, const QString& fileName, const QString& subFolderName);
  virtual ~kova_Preferences() = default;
  kova_Preferences(const kova_Preferences&) = delete;
  kova_Preferences& operator=(const kova_Preferences&) = delete;

  // Typed getters: the value of an entry of their own kind, else the empty
  // value (false, 0, the empty text, the empty list). The integer getter also
  // reads the leading number of a text entry.
  virtual bool GetBooleanPref(const QString& key) const;
  virtual qint64 GetIntegerPref(const QString& key) const;
  virtual qint64 GetPrefType(const QString& key) const;  // always 0
  // The entry's value object itself, of any kind; nullptr when there is none.
  virtual std::shared_ptr<kova_PropertyCore> GetProperty(const QString& key) const;
  // The text of each item of an array entry, absent items skipped.
  virtual QStringList GetStringArrayPref(const QString& key) const;
  virtual QString GetStringPref(const QString& key) const;
  virtual bool HasArrayPref(const QString& key) const;
  virtual bool HasBooleanPref(const QString& key) const;
  virtual bool HasIntegerPref(const QString& key) const;
  virtual bool HasStringPref(const QString& key) const;

  // Reads the file into the list; a missing or unreadable file, anything but
  // a regular file once links are followed (a FIFO, a device), a file above
  // 16 MB, or one whose values cannot be built, leaves the list as it was.
  virtual void Load();
  // Writes the list to the file, creating the sub-folder, and the user's
  // application-data folder above it, when they are missing.
  // The file is replaced only once the whole text is written, so a failed
  // save keeps the old file; every failure shows "There was a problem saving
  // the preferences." once.
  virtual void Save();

  // Typed setters: an entry of their own kind takes the new value in place,
  // an entry of another kind stays as it is, and a missing key gets a new
  // entry.
  virtual void SetBooleanPref(const QString& key, bool value);
  virtual void SetIntegerPref(const QString& key, qint64 value);
  // Stores the object itself under the key, replacing an entry of any kind;
  // nullptr, or an object the list already holds, changes nothing.
  virtual void SetProperty(const QString& key, const std::shared_ptr<kova_PropertyCore>& value);
  virtual void SetStringPref(const QString& key, const QString& text);
  // Where a subclass puts its default values; runs once, after Load.
  virtual void SetupDefaults() {}

  // The list itself, for the window-state operations that copy controls into
  // it and back, and for replacing it by a new one.
  kova_PropertyList& Plist() { return pPlist; }
  void SetPlist(kova_PropertyList plist) { pPlist = std::move(plist); }

  // The sub-folder of that name in the user's application-data folder. With
  // CreateIfMissing a missing sub-folder is made, and with it every missing
  // folder above it (each new one rwx------, as on a new account the data
  // folder itself may not be there yet).
  static FileLocation GetUserAppSupportSubFolderFolderItem(const QString& subFolderName,
                                                           eOperationType operation);
  // The same in the shared application-data folder. A folder this call
  // creates is given to root (and to the group "admin" where that group
  // exists) with the permissions rwxrwxr-x; a folder that was there already
  // is left as it is.
  static FileLocation GetSharedAppSupportSubFolderFolderItem(const QString& subFolderName,
                                                             eOperationType operation);
  // A file in the user's (the shared) preferences folder, or in its sub-folder
  // of the given name when that is not blank. These never create a folder.
  static FileLocation GetUserPreferenceFileFolderItem(const QString& fileName, eOperationType operation,
                                                      const QString& subFolderName);
  static FileLocation GetSharedPreferenceFileFolderItem(const QString& fileName,
                                                        eOperationType operation,
                                                        const QString& subFolderName);

 private:
  FileLocation GetPrefFileFolderItem(eOperationType operation) const;
  FileLocation GetLegacyPrefFileFolderItem() const;

  QString pAppSupportSubFolderName;
  kova_PropertyList pPlist;
  QString pPrefFileName;
};
