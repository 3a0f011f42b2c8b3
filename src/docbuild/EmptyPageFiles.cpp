#include "docbuild/EmptyPageFiles.h"

#include "docbuild/OutputFiles.h"
#include "platform/RuntimeException.h"
#include "platform/ThreadBudget.h"

#include <algorithm>
#include <system_error>

namespace {
constexpr int kTellEvery = 32;  // files created between wakes of those waiting
}  // namespace

EmptyPageFiles::EmptyPageFiles() {
  // The thread keeps a core of the budget while the pages render, as their
  // files come at the pace they are named, and gives it back once every
  // page is named and has its file.
  pCore = ThreadBudget::Machine().TakeOwnThread();
  try {
    pThread = std::thread([this] { Work(); });
  } catch (const std::system_error&) {
    // No thread: each file is created as its page is named.
    pCore = ThreadBudget::Share();
  }
}

EmptyPageFiles::~EmptyPageFiles() {
  {
    std::lock_guard lock(pMutex);
    pStopping = true;
  }
  pNamed.notify_all();
  if (pThread.joinable()) pThread.join();
  for (const auto& folder : pFolders) RemoveUnfilled(*folder);
}

int EmptyPageFiles::AddFolder(const FileLocation& folder) {
  std::lock_guard lock(pMutex);
  const int number = static_cast<int>(pFolders.size());
  pFolders.push_back(std::make_unique<Folder>(*this, number, folder));
  return number;
}

PageNameListener* EmptyPageFiles::Listener(int folder) { return &pFolders[static_cast<size_t>(folder)]->listener; }

void EmptyPageFiles::Named(int folder, const QString& fileName) {
  std::unique_lock lock(pMutex);
  Folder& named = *pFolders[static_cast<size_t>(folder)];
  named.names.push_back(fileName);
  named.filled.push_back(0);
  if (!pThread.joinable()) {
    while (CreateNext(lock)) {
    }
    return;
  }
  lock.unlock();
  pNamed.notify_one();
}

void EmptyPageFiles::Likely(int folder, const QString& fileName) {
  {
    std::lock_guard lock(pMutex);
    // Without a thread of its own the file is created once it is named.
    if (!pThread.joinable()) return;
    pFolders[static_cast<size_t>(folder)]->likely.push_back(fileName);
  }
  pNamed.notify_one();
}

void EmptyPageFiles::NamedAgain(int folder) {
  std::lock_guard lock(pMutex);
  Folder& again = *pFolders[static_cast<size_t>(folder)];
  ++again.round;
  again.names.clear();
  again.filled.clear();
  again.created = 0;
  again.failure = nullptr;
}

void EmptyPageFiles::Work() {
  std::unique_lock lock(pMutex);
  while (!pStopping) {
    if (CreateNext(lock)) continue;
    // Nothing waits to be created: whoever waits for a file learns now.
    pCreated.notify_all();
    if (pAllNamed) pCore = ThreadBudget::Share();
    pNamed.wait(lock);
  }
}

bool EmptyPageFiles::AnyWaiting() const {
  for (const auto& folder : pFolders)
    if (!folder->failure && folder->created.load() < static_cast<qint64>(folder->names.size())) return true;
  return false;
}

bool EmptyPageFiles::CreateNext(std::unique_lock<std::mutex>& lock) {
  for (const auto& waiting : pFolders) {
    Folder& folder = *waiting;
    const qint64 index0 = folder.created;
    if (folder.failure || index0 >= static_cast<qint64>(folder.names.size())) continue;
    const QString name = folder.names[static_cast<size_t>(index0)];
    std::exception_ptr failure;
    if (!folder.onDisk.contains(name)) {
      const qint64 round = folder.round;
      failure = Create(lock, folder, name);
      if (round != folder.round) return true;  // named again meanwhile
      if (failure && RemoveLikelyInOtherCase(folder, name)) {
        failure = Create(lock, folder, name);
        if (round != folder.round) return true;
      }
    }
    if (failure)
      folder.failure = failure;
    else
      folder.created = index0 + 1;
    // The threads that wait for files are woken for a run of them, not for
    // each one: waking them all for every file would slow the creating.
    if (failure || ++pCreatedUntold >= kTellEvery || !pThread.joinable()) {
      pCreatedUntold = 0;
      pCreated.notify_all();
    }
    return true;
  }
  return CreateNextLikely(lock);
}

bool EmptyPageFiles::CreateNextLikely(std::unique_lock<std::mutex>& lock) {
  if (pAllNamed) return false;
  for (const auto& waiting : pFolders) {
    Folder& folder = *waiting;
    while (folder.likelyTaken < folder.likely.size()) {
      const QString name = folder.likely[folder.likelyTaken++];
      if (folder.likelyTaken == folder.likely.size()) {
        folder.likely.clear();
        folder.likelyTaken = 0;
      }
      // A file that cannot be created now is tried again once it is named.
      if (!folder.onDisk.contains(name)) {
        pCreatingLikely = true;
        Create(lock, folder, name);
        pCreatingLikely = false;
        pCreated.notify_all();
        return true;
      }
    }
  }
  return false;
}

std::exception_ptr EmptyPageFiles::Create(std::unique_lock<std::mutex>& lock, Folder& folder, const QString& name) {
  std::exception_ptr failure;
  lock.unlock();
  try {
    OutputFiles::CreateEmptyFile(folder.opened, name);
  } catch (const RuntimeException&) {
    failure = std::current_exception();
  }
  lock.lock();
  if (!failure) folder.onDisk.insert(name);
  return failure;
}

void EmptyPageFiles::AllNamed() {
  std::unique_lock lock(pMutex);
  pAllNamed = true;
  pCreated.wait(lock, [&] { return !pCreatingLikely; });
  // The pages are written next: the thread's core goes to them unless it
  // still has files to make.
  if (!AnyWaiting()) pCore = ThreadBudget::Share();
  for (const auto& folder : pFolders) {
    folder->likely.clear();
    folder->likelyTaken = 0;
    const QSet<QString> named(folder->names.begin(), folder->names.end());
    for (auto it = folder->onDisk.begin(); it != folder->onDisk.end();) {
      if (named.contains(*it)) {
        ++it;
        continue;
      }
      OutputFiles::RemoveFile(folder->opened.Location(), *it);
      it = folder->onDisk.erase(it);
    }
  }
}

bool EmptyPageFiles::RemoveLikelyInOtherCase(Folder& folder, const QString& name) {
  const QSet<QString> named(folder.names.begin(), folder.names.end());
  for (auto it = folder.onDisk.begin(); it != folder.onDisk.end(); ++it) {
    if (*it == name || named.contains(*it) || it->compare(name, Qt::CaseInsensitive) != 0) continue;
    OutputFiles::RemoveFile(folder.opened.Location(), *it);
    folder.onDisk.erase(it);
    return true;
  }
  return false;
}

void EmptyPageFiles::WaitUntilCreated(int folder, qint64 index0) const {
  const Folder& waited = *pFolders[static_cast<size_t>(folder)];
  if (waited.created.load() > index0) return;
  std::unique_lock lock(pMutex);
  pCreated.wait(lock, [&] { return waited.created.load() > index0 || waited.failure || pStopping; });
  if (waited.created.load() > index0) return;
  if (waited.failure) std::rethrow_exception(waited.failure);
  throw RuntimeException();
}

void EmptyPageFiles::Filled(int folder, const std::vector<char>& written) {
  std::lock_guard lock(pMutex);
  Folder& filled = *pFolders[static_cast<size_t>(folder)];
  for (size_t i = 0; i < written.size() && i < filled.filled.size(); ++i)
    if (written[i]) filled.filled[i] = 1;
}

void EmptyPageFiles::RemoveUnfilled(Folder& folder) {
  // Every file filled was created: as many filled as created leaves none.
  const auto filled = std::count(folder.filled.begin(), folder.filled.end(), 1);
  if (filled == folder.onDisk.size()) return;
  QSet<QString> keep;
  for (size_t i = 0; i < folder.names.size(); ++i)
    if (folder.filled[i]) keep.insert(folder.names[i]);
  for (const QString& name : folder.onDisk)
    if (!keep.contains(name)) OutputFiles::RemoveFile(folder.opened.Location(), name);
}
