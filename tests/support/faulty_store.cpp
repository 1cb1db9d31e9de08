/*
 * Puts a layer between SQLite and the system's file layer (VFS) to simulate disk faults.
 * Constructing FaultyStoreFiles registers a copy of the default layer whose Open is replaced, and
 * each file opened through it gets the method table below. Most methods pass straight on to the
 * real file, while Open, Write and Sync consult the shared `g_faults` first. A test changes these
 * through faults(), also while a database is open.
 */
#include "support/faulty_store.h"

#include <sqlite3.h>

#include <csignal>
#include <cstring>

namespace testing_support {
namespace {

StoreFaults g_faults;
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;

// SQLite allocates this block and knows it only as a sqlite3_file, so `base` has to stay the first
// member for the casts to work.
struct File {
    sqlite3_file base;
    sqlite3_file* real;  // the system's file, allocated right after this struct
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

void CountWrite() {
    ++g_faults.writes;
    // Raised before the write is passed on: with killAtWrite = 3, two operations reach the file
    // and the third does not. SIGKILL cannot be caught, so no cleanup runs.
    if (g_faults.killAtWrite > 0 && g_faults.writes >= g_faults.killAtWrite) std::raise(SIGKILL);
}

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), p, n, at); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    // Counted before the full-disk check, so refused writes appear in `writes` too.
    CountWrite();
    if (g_faults.diskFull) return SQLITE_FULL;
    return Real(f)->pMethods->xWrite(Real(f), p, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) {
    // Syncs share the counter with writes, which lets a kill fall between writing data and
    // flushing it. A full disk does not make them fail.
    CountWrite();
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int remove) { return Real(f)->pMethods->xShmUnmap(Real(f), remove); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), at, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); }

// Version 3 tells SQLite that the shared memory and the Fetch and Unfetch entries are present. The
// order must match that of sqlite3_io_methods.
const sqlite3_io_methods kMethods = {3,        Close,       Read,    Write,     Truncate, Sync,
                                     FileSize, Lock,        Unlock,  CheckReservedLock, FileControl,
                                     SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    // The real file lives in the same block, right behind this struct. The constructor's szOsFile
    // reserves the room for it.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // As the system's layer does when a file cannot be opened for writing: read-only instead.
    if (g_faults.readOnly && (flags & SQLITE_OPEN_READWRITE)) flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    // SQLite closes a file whenever its methods are set, even after a failed open, so they are set
    // only when there is a real file to close.
    f->pMethods = rc == SQLITE_OK && file->real->pMethods ? &kMethods : nullptr;
    return rc;
}

}  // namespace

FaultyStoreFiles::FaultyStoreFiles() {
    g_faults = {};
    // Must come before the registration below, after which the default would be this very layer
    // and Open would call itself.
    g_real = sqlite3_vfs_find(nullptr);
    // The copy keeps the system's functions for everything but opening, such as deleting files or
    // telling the time.
    std::memcpy(&g_vfs, g_real, sizeof g_vfs);
    g_vfs.zName = "primeval-faulty";
    g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
    g_vfs.xOpen = Open;
    g_vfs.pNext = nullptr;
    // The 1 makes this the default, so databases opened without naming a layer go through it.
    sqlite3_vfs_register(&g_vfs, 1);
}

// Databases opened through this layer have to be closed before this point, since they still refer
// to it.
FaultyStoreFiles::~FaultyStoreFiles() { sqlite3_vfs_unregister(&g_vfs); }

StoreFaults& FaultyStoreFiles::faults() { return g_faults; }

}  // namespace testing_support
