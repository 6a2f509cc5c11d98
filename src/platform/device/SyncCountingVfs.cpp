/*
 * Wraps SQLite's default file system and counts the file syncs that pass through, per thread. Name
 * registers the wrapper once and gives the name that a connection must ask for. Open then places
 * the default system's file behind a small header of our own and points SQLite at kMethods, whose
 * functions find the inner file through Real and forward to it. Calls on the file system itself
 * find the default one through pAppData. Apart from the count in Sync and the answers given for
 * older method versions, results are handed back unchanged.
 */
#include "platform/device/SyncCountingVfs.h"

#include <mutex>
#include <sqlite3.h>

namespace platform::sync_counting_vfs {
namespace {

// Serves both as the registered name and as what Name returns, so the two cannot differ. SQLite
// keeps the pointer, so the string must outlive the registration.
constexpr const char* kName = "throng-sync-counting";

// One counter per thread needs no lock, and a background thread's syncs do not show in the main
// thread's count.
thread_local uint64_t syncsOnThisThread = 0;

// Our file, followed in the same block by the default file system's own.
struct CountingFile {
    // Must stay the first member: SQLite knows the file by a pointer to this base, and Real casts
    // that pointer back to the whole struct.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<CountingFile*>(file)->real;
}

// Closes the inner file but frees nothing, since both files lie in a block that SQLite owns.
int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
// A short read has its own result code, which SQLite relies on, so the code goes back as it came.
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
// Counts before forwarding, so a sync that fails is counted too.
int Sync(sqlite3_file* f, int flags) {
    ++syncsOnThisThread;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
// SQLite chooses how to write and sync by these flags, so they have to be those of the real file.
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
// The shared-memory and memory-map calls exist from version 2 and 3 of the methods; the Unix file
// system has version 3. Older methods answer as SQLite does for a missing call.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (Real(f)->pMethods->iVersion < 2) return SQLITE_IOERR_SHMMAP;
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    if (Real(f)->pMethods->iVersion < 2) return SQLITE_IOERR_SHMLOCK;
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
// The call has no result to report through, so with older methods it does nothing.
void ShmBarrier(sqlite3_file* f) {
    if (Real(f)->pMethods->iVersion >= 2) Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    if (Real(f)->pMethods->iVersion < 2) return SQLITE_OK;
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    // A null page with SQLITE_OK tells SQLite that the range is not mapped, and it falls back to
    // xRead.
    if (Real(f)->pMethods->iVersion < 3) {
        *out = nullptr;
        return SQLITE_OK;
    }
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    if (Real(f)->pMethods->iVersion < 3) return SQLITE_OK;
    return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
}

// Shared by all open files. The entries follow the field order of sqlite3_io_methods. It claims
// version 3 whatever the inner file has, which is why the shared-memory and fetch calls check the
// inner version themselves.
const sqlite3_io_methods kMethods = {3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

// Register stored the default file system in pAppData. Forwarded calls pass that one and not ours,
// because its functions expect their own sqlite3_vfs.
sqlite3_vfs* RealVfs(sqlite3_vfs* vfs) {
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

// SQLite allocates szOsFile bytes for the file, and Register sized that for both parts. With a
// 16-byte CountingFile and a 120-byte inner file the block has 136 bytes, and the inner file
// starts at byte 16.
int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<CountingFile*>(file);
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    const int rc = RealVfs(vfs)->xOpen(RealVfs(vfs), name, ours->real, flags, outFlags);
    // SQLite closes a file whose methods are set, even when the open failed.
    ours->base.pMethods = ours->real->pMethods ? &kMethods : nullptr;
    return rc;
}
// A directory sync that the default system does in here is not added to the count, which covers
// xSync calls only.
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    return RealVfs(vfs)->xDelete(RealVfs(vfs), name, syncDir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return RealVfs(vfs)->xAccess(RealVfs(vfs), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return RealVfs(vfs)->xFullPathname(RealVfs(vfs), name, size, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) {
    return RealVfs(vfs)->xDlOpen(RealVfs(vfs), name);
}
void DlError(sqlite3_vfs* vfs, int size, char* out) {
    RealVfs(vfs)->xDlError(RealVfs(vfs), size, out);
}
// A function that returns a pointer to a function: the symbol found in the library.
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return RealVfs(vfs)->xDlSym(RealVfs(vfs), handle, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* handle) {
    RealVfs(vfs)->xDlClose(RealVfs(vfs), handle);
}
int Randomness(sqlite3_vfs* vfs, int size, char* out) {
    return RealVfs(vfs)->xRandomness(RealVfs(vfs), size, out);
}
int Sleep(sqlite3_vfs* vfs, int microseconds) {
    return RealVfs(vfs)->xSleep(RealVfs(vfs), microseconds);
}
int CurrentTime(sqlite3_vfs* vfs, double* out) {
    return RealVfs(vfs)->xCurrentTime(RealVfs(vfs), out);
}
int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return RealVfs(vfs)->xGetLastError(RealVfs(vfs), size, out);
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return RealVfs(vfs)->xCurrentTimeInt64(RealVfs(vfs), out);
}

// SQLite keeps a pointer to this object and links it into its list, so it needs static lifetime.
sqlite3_vfs vfs;

// Finds the default file system first, then fills in ours around it. Path limit and file size come
// from the default one, so SQLite allocates enough for the inner file.
void Register() {
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    // Version 2 of the file system: the system-call overrides of version 3 are left out.
    vfs = sqlite3_vfs{2,
                      static_cast<int>(sizeof(CountingFile)) + real->szOsFile,
                      real->mxPathname,
                      nullptr,
                      kName,
                      real,
                      Open,
                      Delete,
                      Access,
                      FullPathname,
                      DlOpen,
                      DlError,
                      DlSym,
                      DlClose,
                      Randomness,
                      Sleep,
                      CurrentTime,
                      GetLastError,
                      CurrentTimeInt64,
                      nullptr,
                      nullptr,
                      nullptr};
    // The 0 leaves the default file system in place: connections that do not ask for ours by name
    // are not counted.
    sqlite3_vfs_register(&vfs, 0);
}

} // namespace

// call_once lets several threads ask for the name at the same time: the others wait until the
// registration is done, so none gets a name SQLite does not know yet.
const char* Name() {
    static std::once_flag registered;
    std::call_once(registered, Register);
    return kName;
}

// Take the difference of two readings on the same thread to count the syncs of a stretch of code.
uint64_t SyncsOnThisThread() {
    return syncsOnThisThread;
}

} // namespace platform::sync_counting_vfs
