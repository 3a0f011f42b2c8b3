/*
 * Loads a source's elements on a worker thread and hands over either the contents or the exception
 * that stopped the load. Work fills at most one of the two members, and TakeContents reads them
 * once the thread has finished.
 */
#include "mainwindow/SourceContentsLoader.h"

#include "database/ConnectionState.h"
#include "platform/BackgroundRelease.h"
#include "platform/RuntimeException.h"
#include "platform/SharedExceptions.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "selection/zobElementSet.h"

namespace {
std::atomic<int> gExisting{0};
}

SourceContentsLoader::SourceContentsLoader(const FileLocation& databaseFile, qint64 sourceID)
    : pDatabaseFile(databaseFile), pSourceID(sourceID) {
  ++gExisting;
}

SourceContentsLoader::~SourceContentsLoader() {
  // The thread writes members of this object, so it must end before they are released.
  wait();
  BackgroundRelease::Release(std::shared_ptr<const void>(std::move(pContents)));
  --gExisting;
}

int SourceContentsLoader::Existing() { return gExisting; }

std::shared_ptr<zobElementSet> SourceContentsLoader::TakeContents() {
  // The failure is raised once; a second call returns null.
  if (pFailure) std::rethrow_exception(std::exchange(pFailure, nullptr));
  return std::move(pContents);
}

void SourceContentsLoader::Work() {
  try {
    SQLiteDatabase db;
    db.SetDatabaseFile(pDatabaseFile);
    if (!db.Connect()) throw DatabaseOperationFailedException(db.ErrorMessage());
    // A write of the window's connection holds the file only briefly.
    ConnectionState::SetBusyTimeout(db, kLoaderBusyTimeoutMs);
    pContents = zobElementSet::Load(&db, pSourceID, 0, zobElementSet::AllOfSource, false);
  } catch (const ThreadEndException&) {
    // Thread-ending exceptions pass through and are not kept as a failure.
    throw;
  } catch (const EndException&) {
    throw;
  } catch (...) {
    pFailure = std::current_exception();
  }
}
