// The source panel's contents, loaded behind the main thread.

#include "mainwindow/win_Main.h"

#include "database/ConnectionState.h"
#include "database/zobDatabase.h"
#include "mainwindow/SourceContentsLoader.h"
#include "mainwindow/SourcePanel.h"
#include "platform/Guard.h"

#include <algorithm>

// Reads a source's contents on a background thread and hands them to the panel that asked,
// provided they are still wanted. StartContentsLoad tags each load with a ticket and the
// database's write stamp. ContentsLoaded runs once the thread has finished: it drops a load whose
// ticket is old and loads again when the stamp has moved. StopContentsLoads makes every ticket old
// and ends the threads.
std::pair<qint64, qint64> win_Main::WriteStamp() { return ConnectionState::WriteStamp(*pDB); }

void win_Main::StartContentsLoad(const QPointer<SourcePanel>& panel, qint64 sourceID) {
  const quint64 ticket = ++contentsTicket;
  // A killed loader stays in the list until its own finish reaches ContentsLoaded, since a running
  // thread's object must not be destroyed.
  for (const auto& earlier : contentsLoads) earlier->Kill();
  const std::pair<qint64, qint64> stamp = WriteStamp();
  auto loader = std::make_unique<SourceContentsLoader>(pDB->DatabaseFile(), sourceID);
  SourceContentsLoader* running = loader.get();
  connect(running, &QThread::finished, this, [this, running, panel, ticket, stamp] {
    Guard::Run([&] { ContentsLoaded(running, panel, ticket, stamp); });
  });
  contentsLoads.push_back(std::move(loader));
  running->start();
}

void win_Main::ContentsLoaded(SourceContentsLoader* running, const QPointer<SourcePanel>& panel, quint64 ticket,
                              std::pair<qint64, qint64> stamp) {
  const auto found = std::find_if(contentsLoads.begin(), contentsLoads.end(),
                                  [running](const auto& loader) { return loader.get() == running; });
  // A finish can arrive after StopContentsLoads destroyed the loader, so the pointer is only
  // compared until it is found.
  if (found == contentsLoads.end()) return;
  if (workerHoldsConnection) {
    contentsLoadsAwaitingConnection.push_back({running, panel, ticket, stamp});
    return;
  }
  // Ownership moves out before the erase, which keeps the loader alive to the end of this method.
  const std::unique_ptr<SourceContentsLoader> loader = std::move(*found);
  contentsLoads.erase(found);
  loader->wait();
  if (ticket != contentsTicket || !panel || !pDB || closeHandled || loader->EndedByKill()) return;
  if (WriteStamp() != stamp) {
    // Written while it loaded: what it read may be gone already.
    StartContentsLoad(panel, loader->SourceID());
    return;
  }
  std::shared_ptr<zobElementSet> contents;
  try {
    contents = loader->TakeContents();
  } catch (...) {
    panel->SetLoadingVisible(false);
    throw;
  }
  if (!contents) return;
  panel->ShowContents(contents);
  loadedContents.Remember(loader->SourceID(), contents, stamp.first);
  panel->SetLoadingVisible(false);
}

void win_Main::StopContentsLoads() {
  ++contentsTicket;
  contentsLoadsAwaitingConnection.clear();
  for (const auto& loader : contentsLoads) loader->Kill();
  // Each destructor waits for its thread.
  contentsLoads.clear();
}
