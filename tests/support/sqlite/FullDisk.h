#pragma once

#include <QString>
#include <QtGlobal>

// A disk that can be made full, for tests. While an object lives, a file
// system layer over SQLite's default one is the default, so every connection
// opened meanwhile goes through it. It passes everything through until
// Fill(), which makes the space the open files take at that moment all the
// disk has. From then on a write that would need more (one that ends past
// its file's end) fails with SQLITE_FULL, as the default layer fails it when
// the disk has no room left; writes inside a file, reads, truncation and
// deletes still work, and a file closed (a journal deleted) gives its space
// back, as on a full disk. Filled `thenBroken`, the disk goes bad at the
// first write it refuses: from then on every write fails with
// SQLITE_IOERR_WRITE, so SQLite cannot put back a file it had begun to
// overwrite. Empty() lifts the limit.
//
// One object at a time. Connections opened through it may outlive it; they
// then write as usual.
class FullDisk {
 public:
  FullDisk();
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  // Both may be called from any thread; without an object they do nothing.
  static void Fill(bool thenBroken = false);
  static void Empty();
  // The writes refused since the last Fill().
  static qint64 RefusedWrites();
  // SQLite's message for a statement that met the full disk.
  static QString Message();
};
