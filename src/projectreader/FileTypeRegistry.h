#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <utility>

// The program-wide list of registered file types, through which open and save
// dialogs turn a filter of display names into file-name patterns. FileType
// registers itself here when its text form is taken; engine code never asks
// it directly. Used on the main thread only.
class FileTypeRegistry {
 public:
  // What a registration records of a file type.
  struct Registration {
    QString displayName;
    QString extensions;  // separated by ";", with or without a leading dot
    QString macType;
    QString macCreator;
    QString uniformTypeIdentifier;
  };

  static FileTypeRegistry& Shared();

  // Returns the id under which Withdraw() removes the registration again.
  quint64 Register(const Registration& registration);
  void Withdraw(quint64 id);

  qsizetype Count() const { return pEntries.size(); }
  bool IsRegistered(const QString& displayName) const;

  // The patterns ("*.ext") of every registered type with that display name
  // (compared without regard to case), in registration order, each once.
  QStringList Patterns(const QString& displayName) const;

  // Translates a dialog filter of display names, each followed by ";" (a
  // single name without ";" also serves), into the name filters a Qt file
  // dialog takes: "Xojo Project;" gives
  // {"Xojo Project (*.xojo_project *.rbvcp)"}. Names that are not registered
  // are left out.
  QStringList NameFilters(const QString& filterText) const;

 private:
  QList<std::pair<quint64, Registration>> pEntries;
  quint64 pNextId = 1;
};
