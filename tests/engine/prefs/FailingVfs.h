/*
 * Passes SQLite's file calls on to the file that the default VFS opened and steps in only at
 * writes. Open puts that real file right behind its own File header in the memory SQLite allots,
 * and gives SQLite a method table whose functions reach the real file through Real. The write
 * budget is static, so the files opened through this VFS, database and WAL alike, draw on one
 * count. Connections must be closed before the object is destroyed, because they keep pointing at
 * its vfs_.
 */
#pragma once
// A disk that fills up on demand: an SQLite VFS over the default one whose
// writes fail with SQLITE_FULL once `FailingVfs::writesLeft` reaches 0
// (-1: never). Installed as the default VFS for the life of the object, so
// every store opened meanwhile uses it.
#include <sqlite3.h>

#include <cstring>

namespace rg::test {

class FailingVfs {
  public:
    // With 2, two writes pass and the third fails, as do later ones until a test sets a new value.
    // Truncates and syncs are not counted.
    static inline int writesLeft = -1;

    FailingVfs() {
        // Must run before the registration below, or the lookup could return this wrapper itself.
        base_ = sqlite3_vfs_find(nullptr);
        // The copy keeps the base's functions for everything but opening, such as deleting files
        // or asking for the time.
        vfs_ = *base_;
        vfs_.zName = "rg-failing";
        // SQLite allots szOsFile bytes for a file, so the size has to cover the header and the
        // base's own file object behind it.
        vfs_.szOsFile = int(sizeof(File)) + base_->szOsFile;
        vfs_.pAppData = base_;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
        writesLeft = -1;
    }
    ~FailingVfs() {
        sqlite3_vfs_unregister(&vfs_);
        writesLeft = -1;
    }
    // SQLite holds the address of vfs_, so a copy would carry a struct that was never registered.
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

  private:
    struct File {
        // Has to stay the first member: SQLite sees a File only as a sqlite3_file and reads
        // pMethods from its start.
        sqlite3_file base;
        sqlite3_file* real;
    };

    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static bool Fails() {
        if (writesLeft < 0) return false;
        if (writesLeft == 0) return true;
        --writesLeft;
        return false;
    }

    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
        return Real(f)->pMethods->xRead(Real(f), p, n, o);
    }
    static int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
        // A refused write does not reach the real file, so the bytes there stay as they were.
        return Fails() ? SQLITE_FULL : Real(f)->pMethods->xWrite(Real(f), p, n, o);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 s) {
        return Real(f)->pMethods->xTruncate(Real(f), s);
    }
    static int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* s) {
        return Real(f)->pMethods->xFileSize(Real(f), s);
    }
    static int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
    static int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
    static int CheckReservedLock(sqlite3_file* f, int* r) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), r);
    }
    static int FileControl(sqlite3_file* f, int op, void* a) {
        return Real(f)->pMethods->xFileControl(Real(f), op, a);
    }
    static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    }
    static int ShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) {
        return Real(f)->pMethods->xShmMap(Real(f), i, s, e, p);
    }
    static int ShmLock(sqlite3_file* f, int o, int n, int fl) {
        return Real(f)->pMethods->xShmLock(Real(f), o, n, fl);
    }
    static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
    static int ShmUnmap(sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); }
    static int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
        return Real(f)->pMethods->xFetch(Real(f), o, n, p);
    }
    static int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
        return Real(f)->pMethods->xUnfetch(Real(f), o, p);
    }

    // Builds one table for each interface version on first use; m[0] stays unused. SQLite reads
    // iVersion to learn which methods exist, so the table must not promise more than the real file
    // has, or a forwarder would call a missing function. Versions are clamped: 0 gives 1, 4 gives
    // 3.
    static const sqlite3_io_methods* Methods(int version) {
        static sqlite3_io_methods m[4];
        static bool made = false;
        if (!made) {
            for (int v = 1; v <= 3; ++v) {
                m[v] = {v,
                        &Close,
                        &Read,
                        &Write,
                        &Truncate,
                        &Sync,
                        &FileSize,
                        &Lock,
                        &Unlock,
                        &CheckReservedLock,
                        &FileControl,
                        &SectorSize,
                        &DeviceCharacteristics,
                        v >= 2 ? &ShmMap : nullptr,
                        v >= 2 ? &ShmLock : nullptr,
                        v >= 2 ? &ShmBarrier : nullptr,
                        v >= 2 ? &ShmUnmap : nullptr,
                        v >= 3 ? &Fetch : nullptr,
                        v >= 3 ? &Unfetch : nullptr};
            }
            made = true;
        }
        return &m[version < 1 ? 1 : version > 3 ? 3 : version];
    }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags,
                    int* outFlags) {
        auto* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
        auto* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        // Zeroed so that pMethods reads as null if the base fails before setting it.
        std::memset(file->real, 0, size_t(base->szOsFile));
        const int rc = base->xOpen(base, name, file->real, flags, outFlags);
        // SQLite calls xClose even after a failed open when pMethods is set, so a null there is
        // passed on as null.
        file->base.pMethods =
            file->real->pMethods ? Methods(file->real->pMethods->iVersion) : nullptr;
        return rc;
    }

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
};

}  // namespace rg::test
