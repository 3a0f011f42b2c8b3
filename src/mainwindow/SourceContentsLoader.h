#pragma once

#include "platform/FileLocation.h"
#include "platform/KillableThread.h"

#include <atomic>
#include <exception>
#include <memory>

class zobElementSet;

// Loads every element of one source, as a source panel's contents list
// shows them, on a thread of its own and through a connection of its own
// to the database file: the window's connection stays the main thread's.
// A kill ends the load at its next yield point with no contents.
class SourceContentsLoader : public KillableThread {
 public:
  SourceContentsLoader(const FileLocation& databaseFile, qint64 sourceID);
  // Contents never taken are freed on BackgroundRelease's thread.
  ~SourceContentsLoader() override;

  qint64 SourceID() const { return pSourceID; }
  // Once the thread has finished: the contents, or the load's failure
  // raised again; nothing after a kill.
  std::shared_ptr<zobElementSet> TakeContents();

  // How many loaders exist: started and not yet destroyed. Tests wait for
  // none before they look at a panel.
  static int Existing();

  // How long the loader waits for a lock the window's connection holds (a
  // large store holds it throughout). The window's connection waits for a
  // loader's read as it waits for every lock (SQLiteDatabase::kBusyTimeoutMs).
  static constexpr int kLoaderBusyTimeoutMs = 5000;

 protected:
  void Work() override;

 private:
  FileLocation pDatabaseFile;
  qint64 pSourceID = 0;
  std::shared_ptr<zobElementSet> pContents;
  std::exception_ptr pFailure;
};
