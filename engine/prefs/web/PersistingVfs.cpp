#include "engine/prefs/web/PersistingVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace rg {

namespace {

sqlite3_vfs* g_base = nullptr;
sqlite3_vfs g_vfs;
bool (*g_persist)() = nullptr;

// The base file system may hand out files with a few different method tables
// (one per locking style); each gets one patched copy whose xSync persists.
struct PatchedMethods {
    const sqlite3_io_methods* original = nullptr;
    sqlite3_io_methods patched{};
};
PatchedMethods g_tables[8];

// Every file is the base file system's own, followed by the pointer to its
// original methods (the patched table's methods need them).
const sqlite3_io_methods*& OriginalOf(sqlite3_file* file) {
    auto* bytes = reinterpret_cast<unsigned char*>(file) + g_base->szOsFile;
    return *reinterpret_cast<const sqlite3_io_methods**>(bytes);
}

// What the files held where they were written since the last save. A save
// the browser refuses puts these bytes back, so the files in memory are
// again what the browser keeps: SQLite writes a commit's log frames before
// the sync that fails it, and frames left in the log would be read as a
// commit by the next start once a later save (the checkpoint of a closing
// store) took the log along.
struct Overwritten {
    sqlite3_file* file;
    sqlite3_int64 offset;
    std::vector<unsigned char> bytes;  // only the part inside the file as it was
};
struct SavedSize {
    sqlite3_file* file;
    sqlite3_int64 size;
};
std::vector<Overwritten> g_unsaved;
std::vector<SavedSize> g_savedSizes;

// The size a file had at the last save, noted before its first change.
void NoteSavedSize(sqlite3_file* file) {
    for (const SavedSize& s : g_savedSizes)
        if (s.file == file) return;
    sqlite3_int64 size = 0;
    if (OriginalOf(file)->xFileSize(file, &size) != SQLITE_OK) size = 0;
    g_savedSizes.push_back({file, size});
}

void RememberBefore(sqlite3_file* file, sqlite3_int64 offset, int amount) {
    NoteSavedSize(file);
    sqlite3_int64 size = 0;
    if (OriginalOf(file)->xFileSize(file, &size) != SQLITE_OK) return;
    const sqlite3_int64 inside = std::min<sqlite3_int64>(amount, size - offset);
    Overwritten old{file, offset, {}};
    if (inside > 0) {
        old.bytes.resize(size_t(inside));
        OriginalOf(file)->xRead(file, old.bytes.data(), int(inside), offset);
    }
    g_unsaved.push_back(std::move(old));
}

void Forget(sqlite3_file* file) {
    g_unsaved.erase(std::remove_if(g_unsaved.begin(), g_unsaved.end(),
                                   [file](const Overwritten& o) { return o.file == file; }),
                    g_unsaved.end());
    g_savedSizes.erase(std::remove_if(g_savedSizes.begin(), g_savedSizes.end(),
                                      [file](const SavedSize& s) { return s.file == file; }),
                       g_savedSizes.end());
}

void PutBackUnsaved() {
    for (auto it = g_unsaved.rbegin(); it != g_unsaved.rend(); ++it) {
        if (!it->bytes.empty())
            OriginalOf(it->file)->xWrite(it->file, it->bytes.data(), int(it->bytes.size()),
                                         it->offset);
    }
    for (const SavedSize& s : g_savedSizes) OriginalOf(s.file)->xTruncate(s.file, s.size);
    g_unsaved.clear();
    g_savedSizes.clear();
}

int WriteRemembering(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    RememberBefore(file, offset, amount);
    return OriginalOf(file)->xWrite(file, data, amount, offset);
}

int TruncateRemembering(sqlite3_file* file, sqlite3_int64 size) {
    // The bytes cut off are kept too, so a refused save can put them back.
    sqlite3_int64 now = 0;
    if (OriginalOf(file)->xFileSize(file, &now) == SQLITE_OK && now > size)
        RememberBefore(file, size, int(std::min<sqlite3_int64>(now - size, INT_MAX)));
    NoteSavedSize(file);
    return OriginalOf(file)->xTruncate(file, size);
}

int SyncAndPersist(sqlite3_file* file, int flags) {
    const int rc = OriginalOf(file)->xSync(file, flags);
    if (rc != SQLITE_OK) return rc;
    if (!g_persist) return SQLITE_OK;
    if (!g_persist()) {
        // What the browser did not keep is not durable: the commit fails,
        // the game keeps its old values, and the files go back to what the
        // browser holds.
        PutBackUnsaved();
        return SQLITE_IOERR_FSYNC;
    }
    g_unsaved.clear();
    g_savedSizes.clear();
    return SQLITE_OK;
}

int CloseForgetting(sqlite3_file* file) {
    // A closed file's unsaved bytes can no longer be put back.
    Forget(file);
    return OriginalOf(file)->xClose(file);
}

const sqlite3_io_methods* Patch(const sqlite3_io_methods* original) {
    for (PatchedMethods& t : g_tables) {
        if (t.original == original) return &t.patched;
        if (!t.original) {
            t.original = original;
            t.patched = *original;
            t.patched.xClose = CloseForgetting;
            t.patched.xWrite = WriteRemembering;
            t.patched.xTruncate = TruncateRemembering;
            t.patched.xSync = SyncAndPersist;
            return &t.patched;
        }
    }
    return nullptr;  // more tables than expected: that file is left as it was
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    const int rc = g_base->xOpen(g_base, name, file, flags, outFlags);
    if (file->pMethods) {
        if (const sqlite3_io_methods* patched = Patch(file->pMethods)) {
            OriginalOf(file) = file->pMethods;
            file->pMethods = patched;
        }
    }
    return rc;
}

}  // namespace

bool InstallPersistingVfs(bool (*persist)()) {
    g_persist = persist;
    if (g_base) return true;
    sqlite3_initialize();
    g_base = sqlite3_vfs_find(nullptr);
    if (!g_base) return false;
    g_vfs = *g_base;
    g_vfs.zName = "rg-persisting";
    g_vfs.szOsFile = g_base->szOsFile + int(sizeof(const sqlite3_io_methods*));
    g_vfs.xOpen = Open;
    g_vfs.pNext = nullptr;
    return sqlite3_vfs_register(&g_vfs, 1) == SQLITE_OK;
}

}  // namespace rg
