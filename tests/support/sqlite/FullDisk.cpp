/*
 * Puts an sqlite3_vfs in front of SQLite's default one and makes it the default, so that writes
 * can be refused by a space limit. The constructor fills the layer's function table and registers
 * it; layerOpen then pairs each file with the base layer's file and records it in gOpenFiles. Fill
 * sums the sizes of those files into gCapacity, and layerWrite measures later growth against that
 * sum. Other file calls are handed on to the base, apart from memory mapping. The limit, its flags
 * and the set of files are shared under gSpaceMutex.
 */
#include "support/sqlite/FullDisk.h"

#include <sqlite3.h>

#include <QMutex>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <set>

namespace {

const char* const kName = "zobrin-full-disk";

// The default layer underneath. Kept when the object goes, for the files
// still open through the layer.
sqlite3_vfs* gBase = nullptr;
// Static, because connections opened through the layer keep pointing at it after it is
// unregistered.
sqlite3_vfs gLayer;
std::atomic<bool> gAlive = false;
std::atomic<qint64> gRefused = 0;

// Each open file of the layer: its own header, then the base layer's file.
struct LayerFile {
  // Must stay the first member: SQLite hands back the address of the header, and baseOf casts it
  // to the whole struct.
  sqlite3_file header;
  sqlite3_file* base;
};

sqlite3_file* baseOf(sqlite3_file* file) { return reinterpret_cast<LayerFile*>(file)->base; }

// The disk's space is what the open files take. A journal closed and deleted
// gives its space back, so after SQLite has rolled a transaction back, the
// statements after it find room again, as they do on a real disk.
QMutex gSpaceMutex;
std::set<sqlite3_file*> gOpenFiles;  // the base files
bool gFull = false;
bool gBreaks = false;  // at the first refused write
bool gBroken = false;
sqlite3_int64 gCapacity = 0;

// A size that cannot be read counts as 0.
sqlite3_int64 sizeOf(sqlite3_file* base) {
  sqlite3_int64 size = 0;
  return base->pMethods->xFileSize(base, &size) == SQLITE_OK ? size : 0;
}

// The caller must hold gSpaceMutex, as layerWrite and Fill do; the mutex is not recursive, so
// locking it here would deadlock. Sizes are asked afresh each time, so a truncation needs no
// bookkeeping.
sqlite3_int64 spaceInUse() {
  sqlite3_int64 used = 0;
  for (sqlite3_file* base : gOpenFiles) used += sizeOf(base);
  return used;
}

// The lock is held from the check through the base write, so two writes cannot both claim the same
// free space. Example: with one open file of 8192 bytes and a capacity of 8192, 4096 bytes at
// offset 4096 end at 8192, grow nothing and pass; at offset 8192 they grow the file by 4096, and
// 12288 exceeds the capacity, so they are refused.
int layerWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  sqlite3_file* base = baseOf(file);
  QMutexLocker lock(&gSpaceMutex);
  if (gBroken) {
    ++gRefused;
    return SQLITE_IOERR_WRITE;
  }
  if (gFull) {
    const sqlite3_int64 growth = std::max<sqlite3_int64>(0, offset + amount - sizeOf(base));
    if (growth > 0 && spaceInUse() + growth > gCapacity) {
      ++gRefused;
      // The write that hits the limit still answers SQLITE_FULL; the broken state shows from the
      // next write on.
      gBroken = gBreaks;
      return SQLITE_FULL;
    }
  }
  return base->pMethods->xWrite(base, data, amount, offset);
}

// The file leaves the set before the base closes it, under the same lock, so spaceInUse never asks
// a closed file for its size.
int layerClose(sqlite3_file* file) {
  QMutexLocker lock(&gSpaceMutex);
  gOpenFiles.erase(baseOf(file));
  return baseOf(file)->pMethods->xClose(baseOf(file));
}
int layerRead(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
  return baseOf(file)->pMethods->xRead(baseOf(file), data, amount, offset);
}
int layerTruncate(sqlite3_file* file, sqlite3_int64 size) {
  return baseOf(file)->pMethods->xTruncate(baseOf(file), size);
}
int layerSync(sqlite3_file* file, int flags) { return baseOf(file)->pMethods->xSync(baseOf(file), flags); }
int layerFileSize(sqlite3_file* file, sqlite3_int64* size) {
  return baseOf(file)->pMethods->xFileSize(baseOf(file), size);
}
int layerLock(sqlite3_file* file, int level) { return baseOf(file)->pMethods->xLock(baseOf(file), level); }
int layerUnlock(sqlite3_file* file, int level) { return baseOf(file)->pMethods->xUnlock(baseOf(file), level); }
int layerCheckReservedLock(sqlite3_file* file, int* out) {
  return baseOf(file)->pMethods->xCheckReservedLock(baseOf(file), out);
}
int layerFileControl(sqlite3_file* file, int op, void* arg) {
  return baseOf(file)->pMethods->xFileControl(baseOf(file), op, arg);
}
int layerSectorSize(sqlite3_file* file) { return baseOf(file)->pMethods->xSectorSize(baseOf(file)); }
int layerDeviceCharacteristics(sqlite3_file* file) {
  return baseOf(file)->pMethods->xDeviceCharacteristics(baseOf(file));
}
int layerShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
  return baseOf(file)->pMethods->xShmMap(baseOf(file), region, size, extend, out);
}
int layerShmLock(sqlite3_file* file, int offset, int n, int flags) {
  return baseOf(file)->pMethods->xShmLock(baseOf(file), offset, n, flags);
}
void layerShmBarrier(sqlite3_file* file) { baseOf(file)->pMethods->xShmBarrier(baseOf(file)); }
int layerShmUnmap(sqlite3_file* file, int deleteFlag) {
  return baseOf(file)->pMethods->xShmUnmap(baseOf(file), deleteFlag);
}
// No memory-mapped reads: every page goes through xRead and xWrite.
int layerFetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  return SQLITE_OK;
}
// Nothing to release, since layerFetch hands out no mapping.
int layerUnfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// The leading 3 is the interface version: it tells SQLite that the shared memory and fetch entries
// are present.
const sqlite3_io_methods kMethods = {
    3,
    layerClose,
    layerRead,
    layerWrite,
    layerTruncate,
    layerSync,
    layerFileSize,
    layerLock,
    layerUnlock,
    layerCheckReservedLock,
    layerFileControl,
    layerSectorSize,
    layerDeviceCharacteristics,
    layerShmMap,
    layerShmLock,
    layerShmBarrier,
    layerShmUnmap,
    layerFetch,
    layerUnfetch,
};

// The journal and the temporary files come here too, not only databases.
int layerOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* layered = reinterpret_cast<LayerFile*>(file);
  // The base's file lives directly behind the LayerFile, in the one block SQLite allocates; the
  // constructor's szOsFile makes room for both.
  layered->base = reinterpret_cast<sqlite3_file*>(layered + 1);
  const int opened = gBase->xOpen(gBase, name, layered->base, flags, outFlags);
  // A file the base could not open has no methods, so SQLite does not close it.
  layered->header.pMethods = layered->base->pMethods ? &kMethods : nullptr;
  if (layered->base->pMethods) {
    QMutexLocker lock(&gSpaceMutex);
    gOpenFiles.insert(layered->base);
  }
  return opened;
}

int layerDelete(sqlite3_vfs*, const char* name, int syncDir) { return gBase->xDelete(gBase, name, syncDir); }
int layerAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
  return gBase->xAccess(gBase, name, flags, out);
}
int layerFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return gBase->xFullPathname(gBase, name, size, out);
}
void* layerDlOpen(sqlite3_vfs*, const char* name) { return gBase->xDlOpen(gBase, name); }
void layerDlError(sqlite3_vfs*, int size, char* out) { gBase->xDlError(gBase, size, out); }
void (*layerDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
  return gBase->xDlSym(gBase, handle, symbol);
}
void layerDlClose(sqlite3_vfs*, void* handle) { gBase->xDlClose(gBase, handle); }
int layerRandomness(sqlite3_vfs*, int size, char* out) { return gBase->xRandomness(gBase, size, out); }
int layerSleep(sqlite3_vfs*, int microseconds) { return gBase->xSleep(gBase, microseconds); }
int layerCurrentTime(sqlite3_vfs*, double* out) { return gBase->xCurrentTime(gBase, out); }
int layerGetLastError(sqlite3_vfs*, int size, char* out) { return gBase->xGetLastError(gBase, size, out); }
int layerCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return gBase->xCurrentTimeInt64(gBase, out); }

}  // namespace

FullDisk::FullDisk() {
  Q_ASSERT_X(!gAlive, "FullDisk", "only one at a time");
  gAlive = true;
  // Looked up before the layer is registered, because afterwards the default would be the layer
  // itself and its calls would recurse. A later object reuses the pointer.
  if (gBase == nullptr) gBase = sqlite3_vfs_find(nullptr);
  // Also clears the list link that SQLite keeps in the struct, and leaves entries not set below
  // null.
  std::memset(&gLayer, 0, sizeof gLayer);
  gLayer.iVersion = 2;
  gLayer.szOsFile = static_cast<int>(sizeof(LayerFile)) + gBase->szOsFile;
  gLayer.mxPathname = gBase->mxPathname;
  gLayer.zName = kName;
  gLayer.xOpen = layerOpen;
  gLayer.xDelete = layerDelete;
  gLayer.xAccess = layerAccess;
  gLayer.xFullPathname = layerFullPathname;
  gLayer.xDlOpen = layerDlOpen;
  gLayer.xDlError = layerDlError;
  gLayer.xDlSym = layerDlSym;
  gLayer.xDlClose = layerDlClose;
  gLayer.xRandomness = layerRandomness;
  gLayer.xSleep = layerSleep;
  gLayer.xCurrentTime = layerCurrentTime;
  gLayer.xGetLastError = layerGetLastError;
  gLayer.xCurrentTimeInt64 = layerCurrentTimeInt64;
  {
    QMutexLocker lock(&gSpaceMutex);
    gFull = false;
    gBroken = false;
  }
  gRefused = 0;
  sqlite3_vfs_register(&gLayer, 1);
}

FullDisk::~FullDisk() {
  sqlite3_vfs_unregister(&gLayer);
  // Registering a layer again only moves it to the front as the default.
  sqlite3_vfs_register(gBase, 1);  // the base is the default again
  // Cleared before Empty() so that a Fill() on another thread cannot leave the limit on: it either
  // sees gAlive false, or finishes first and Empty() undoes it.
  gAlive = false;
  Empty();
}

// The sum is taken under the lock, so no write through the layer slips in between measuring and
// limiting. Files closed before this call add nothing to the capacity.
void FullDisk::Fill(bool thenBroken) {
  QMutexLocker lock(&gSpaceMutex);
  gRefused = 0;
  gFull = gAlive.load();
  gBreaks = thenBroken;
  gBroken = false;
  gCapacity = spaceInUse();
}

// Leaves gRefused alone, so the count can still be read after the limit is lifted.
void FullDisk::Empty() {
  QMutexLocker lock(&gSpaceMutex);
  gFull = false;
  gBreaks = false;
  gBroken = false;
}

qint64 FullDisk::RefusedWrites() { return gRefused; }

QString FullDisk::Message() { return QString::fromUtf8(sqlite3_errstr(SQLITE_FULL)); }
