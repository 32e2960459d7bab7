#pragma once
// Integers under string keys, kept in one SQLite file. Every read is served
// from an in-memory copy; every write goes to the file first and is committed
// (WAL, synchronous=FULL) before the call returns, then mirrored in memory,
// so the copy always equals what a fresh start would read back.
//
// Opening never fails: a file that cannot be opened, is not a database, is
// another program's database or fails its integrity check is renamed to
// "<file>.damaged-YYYYMMDD-HHMMSS" (with its WAL files) and a fresh store is
// started, with one warning line. If even that is impossible (say, a
// read-only folder) the store lives in memory for this run, with an error.
//
// Used from the frame-loop thread; a mutex still guards the state so that a
// stray call from elsewhere cannot corrupt it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace rg {

class SqliteDatabase;
class SqliteStatement;

class PrefsStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // Opens the store in `file`, creating it (and its folder) when missing.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file);
    // A store that keeps nothing after the run (tests, or the last resort).
    static std::unique_ptr<PrefsStore> OpenInMemory();

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    bool HasKey(std::string_view key) const;
    // Each returns true once the change is committed to the file; on a write
    // error it logs, leaves the stored value as it was and returns false.
    bool SetInt(std::string_view key, int value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    size_t size() const;
    // Where the data lives; empty for an in-memory store.
    const std::filesystem::path& path() const { return path_; }
    bool inMemory() const { return path_.empty(); }
    // Where a damaged file was moved when this store was opened (else empty).
    const std::filesystem::path& setAsidePath() const { return setAside_; }

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Cache = std::unordered_map<std::string, int, KeyHash, std::equal_to<>>;

    // Why an open attempt failed and whether the file itself is to blame.
    struct OpenFailure {
        std::string reason;
        bool fileIsDamaged = true;
    };

    PrefsStore();
    bool TryOpen(const std::filesystem::path& file, OpenFailure& failure);
    bool Prepare(std::string& error);
    bool LoadCache(std::string& error);
    void CloseDatabase();
    bool Commit(SqliteStatement& statement, const char* what, std::string_view key);

    mutable std::mutex mutex_;
    std::filesystem::path path_;
    std::filesystem::path setAside_;
    Cache cache_;
    std::unique_ptr<SqliteDatabase> db_;
    std::unique_ptr<SqliteStatement> upsert_;
    std::unique_ptr<SqliteStatement> erase_;
    std::unique_ptr<SqliteStatement> eraseAll_;
};

}  // namespace rg
