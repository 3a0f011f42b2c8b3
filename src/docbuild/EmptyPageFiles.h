#pragma once

#include "docbuild/OutputFiles.h"
#include "pages/PageNameListener.h"
#include "platform/FileLocation.h"
#include "platform/ThreadBudget.h"

#include <QSet>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The files of a build's pages, created empty on a thread of its own while
// the pages render. Adding tens of thousands of names to one folder is
// kernel work that the folder does one name at a time, however many
// threads ask; done beside the rendering it is off the build's road, and the
// pages are filled later on many threads at once (ParallelFileWriter).
//
// Each folder's files are created in the order its pages are named, the
// folders in the order they have pages waiting; with none waiting, the
// pages that passes rendering apart named are created ahead of their
// commit, which for a loop over many elements comes only when the last of
// its passes has rendered. Every file created is remembered, so that
// whatever was created and never filled (a failure or a kill stopped the
// build first, or a pass named its page anew) is removed again: no empty
// page stays.
class EmptyPageFiles {
 public:
  EmptyPageFiles();
  // Stops the thread, then removes every file created and not filled.
  ~EmptyPageFiles();
  EmptyPageFiles(const EmptyPageFiles&) = delete;
  EmptyPageFiles& operator=(const EmptyPageFiles&) = delete;

  // --- on the build's thread, while the pages render ---
  // A folder the build made for pages; its number, from 0. Every folder is
  // added before the first page is named.
  int AddFolder(const FileLocation& folder);
  // What tells the folder's page names (Named, Likely): for its output.
  PageNameListener* Listener(int folder);
  // The folder's next page is named; its file is created soon.
  void Named(int folder, const QString& fileName);
  // A page of the folder is likely to be named so; its file is created when
  // no named page waits. Safe on any thread.
  void Likely(int folder, const QString& fileName);
  // The folder's pages are named again from the first (the set renders
  // again); a file already created is not created again.
  void NamedAgain(int folder);

  // --- once every page is named ---
  // No more likely names: a file made for one that was never named (its
  // pass was rendered again under another name) is removed now, before
  // files of the template set or the search index may want its name.
  void AllNamed();
  // Waits until the file of the folder's page `index0` exists. Raises what
  // kept it, or a page before it, from being created. Safe on any thread;
  // passes no yield point.
  void WaitUntilCreated(int folder, qint64 index0) const;
  // The folder's pages that were written, by position; every other file
  // created in the folder is removed at the end.
  void Filled(int folder, const std::vector<char>& written);

 private:
  class Names : public PageNameListener {
   public:
    Names(EmptyPageFiles& files, int folder) : files(files), folder(folder) {}
    void PageAdded(const QString& fileName) override { files.Named(folder, fileName); }
    void PageLikely(const QString& fileName) override { files.Likely(folder, fileName); }

   private:
    EmptyPageFiles& files;
    const int folder;
  };
  struct Folder {
    Folder(EmptyPageFiles& files, int number, const FileLocation& location)
        : listener(files, number), opened(location) {}
    Names listener;
    const OutputFiles::OpenFolder opened;  // the folder, held open while its files are created
    std::vector<QString> names;   // the pages named, in order
    std::atomic<qint64> created{0};  // names[0 .. created) have their files
    std::exception_ptr failure;   // why names[created] has none; none after it is created
    qint64 round = 0;             // counts NamedAgain
    QSet<QString> onDisk;         // every file created, whatever the round
    std::vector<char> filled;     // by position in names
    std::vector<QString> likely;  // told by Likely, from position `likelyTaken` not yet taken
    size_t likelyTaken = 0;
  };
  void Work();
  // Creates the next file waiting, if any, unlocking while the system
  // works; whether there was one.
  bool CreateNext(std::unique_lock<std::mutex>& lock);
  bool CreateNextLikely(std::unique_lock<std::mutex>& lock);
  // Creates the file, unlocking meanwhile; what kept it from being created.
  std::exception_ptr Create(std::unique_lock<std::mutex>& lock, Folder& folder, const QString& name);
  void RemoveUnfilled(Folder& folder);
  // Whether a named page waits for its file; called locked.
  bool AnyWaiting() const;
  // Removes a file made for a likely name that differs from the name only
  // in case, which a folder that ignores case would take for it; whether
  // there was one.
  bool RemoveLikelyInOtherCase(Folder& folder, const QString& name);

  std::vector<std::unique_ptr<Folder>> pFolders;
  mutable std::mutex pMutex;  // guards the folders' fields but `created` and `opened`
  std::condition_variable pNamed;                // a page is named, or the thread stops
  mutable std::condition_variable pCreated;      // a file is created, or could not be
  bool pStopping = false;
  bool pAllNamed = false;        // likely names are no longer made
  bool pCreatingLikely = false;  // a likely name's file is being made, unlocked
  int pCreatedUntold = 0;  // files created since those waiting were last woken
  ThreadBudget::Share pCore;  // the thread's, while it has files to make
  std::thread pThread;  // none: the build's thread creates each file as it is named
};
