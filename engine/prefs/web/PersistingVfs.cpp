#include "engine/prefs/web/PersistingVfs.h"

#include <sqlite3.h>

#include <cstring>

namespace rg {

namespace {

sqlite3_vfs* g_base = nullptr;
sqlite3_vfs g_vfs;
void (*g_persist)() = nullptr;

// The base file system may hand out files with a few different method tables
// (one per locking style); each gets one patched copy whose xSync persists.
struct PatchedMethods {
    const sqlite3_io_methods* original = nullptr;
    sqlite3_io_methods patched{};
};
PatchedMethods g_tables[8];

// Every file is the base file system's own, followed by the pointer to its
// original methods (the patched table's xSync needs them).
const sqlite3_io_methods*& OriginalOf(sqlite3_file* file) {
    auto* bytes = reinterpret_cast<unsigned char*>(file) + g_base->szOsFile;
    return *reinterpret_cast<const sqlite3_io_methods**>(bytes);
}

int SyncAndPersist(sqlite3_file* file, int flags) {
    const int rc = OriginalOf(file)->xSync(file, flags);
    if (rc == SQLITE_OK && g_persist) g_persist();
    return rc;
}

const sqlite3_io_methods* Patch(const sqlite3_io_methods* original) {
    for (PatchedMethods& t : g_tables) {
        if (t.original == original) return &t.patched;
        if (!t.original) {
            t.original = original;
            t.patched = *original;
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

bool InstallPersistingVfs(void (*persist)()) {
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
