#pragma once
// File-level care of the game's SQLite stores (progress and leaderboards):
// spotting damage that SQLite itself would quietly paper over, and keeping a
// timestamped copy of a damaged store beside it.
//
// SQLite recovers a WAL database by replaying the log up to the first frame
// whose checksum fails and dropping everything after it, and treats an empty
// main file as a new database (discarding the log beside it). Both are right
// after a torn write but lose saved progress silently when the files were
// damaged, so the files are judged here before SQLite opens them.
#include <filesystem>
#include <string>

namespace rg::storefiles {

// The companion files SQLite keeps next to a WAL database.
inline constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix);
// True when the file exists and holds at least one byte.
bool HasBytes(const std::filesystem::path& file);

// A file that does not even start like a database (an empty file counts as
// a new database).
bool LooksLikeSqlite(const std::filesystem::path& file);

// Why the main file is unusable beside the WAL next to it: empty or cut
// short while a log waits to be replayed into it. Empty when it is fine.
std::string TruncatedBesideWal(const std::filesystem::path& file);

// Why the WAL next to `file` is damaged: a frame of the current log fails its
// checksum while later frames of the same log follow it (a write cut off by
// a crash only ever leaves the log's last frames incomplete). Empty when the
// log is sound, absent, or left over from an older log generation.
std::string WalDamage(const std::filesystem::path& file);

// Renames the file and its companions to one unused name
// "<file>.damaged-YYYYMMDD-HHMMSS[-n]". Returns the new name of the main
// file, or empty with `error` set.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error);
// Copies the file and its WAL to such a name, leaving the originals.
std::filesystem::path CopyAside(const std::filesystem::path& file, std::string& error);
// An unused "<file>.damaged-..." name (for a copy written by SQLite).
std::filesystem::path AsideName(const std::filesystem::path& file);

// True when this process may not write the file or create files beside it.
bool IsReadOnly(const std::filesystem::path& file);

}  // namespace rg::storefiles
