#pragma once

#include <QtGlobal>
#include <memory>

class zobElementSet;

// The contents a source panel was last given, held weakly with the source
// and the database's data version at loading. A rescan that stored nothing
// builds the panel again from them instead of loading every row once more,
// as long as no other connection wrote the file meanwhile.
class LoadedSourceContents {
 public:
  void Remember(qint64 sourceID, const std::shared_ptr<zobElementSet>& contents, qint64 dataVersion);
  void Forget();
  // The remembered contents of the source while a panel still holds them
  // and the data version is the one they were loaded at; else nothing.
  std::shared_ptr<zobElementSet> Find(qint64 sourceID, qint64 dataVersion) const;

 private:
  qint64 sourceID = 0;
  qint64 dataVersion = -1;
  std::weak_ptr<zobElementSet> contents;
};
