#pragma once
// Browser build: makes every SQLite commit durable in the browser's storage.
// The data folder lives in memory and is mirrored to IndexedDB; SQLite syncs
// a file whenever a commit must be durable, so this wraps the default file
// system of SQLite and, after each such sync, runs `persist` (which writes
// the folder to IndexedDB and returns once it is stored, true, or refused,
// false). A change is thus in IndexedDB before the call that committed it
// returns; a refused save fails the sync, and with it the commit.
namespace rg {

// Installs the wrapper as SQLite's default; call before any database opens.
// Returns false when SQLite has no default file system to wrap.
bool InstallPersistingVfs(bool (*persist)());

}  // namespace rg
