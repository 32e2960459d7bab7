#pragma once
// Integers under string keys, kept in one SQLite file. Every read is served
// from an in-memory copy; every change goes to the file first and is
// committed (WAL, synchronous=FULL) before the call returns, then mirrored in
// memory, so the copy always equals what a fresh start would read back.
// Changes that belong together (coins and what they bought) are committed as
// one PrefsBatch: either all of them are stored or none is.
//
// Each row carries a checksum of its key and value; rows written before the
// checksum existed get theirs when the store is opened.
//
// Opening never fails. What it finds, and what it does:
// - a file that cannot be opened, is not a database, is another program's
//   database, fails its integrity check, or is an empty or cut-short main
//   file beside a write-ahead log: renamed to "<file>.damaged-YYYYMMDD-HHMMSS"
//   (with its WAL files) and a fresh store started;
// - a damaged write-ahead log, or rows whose value fails its checksum: a copy
//   is kept under that name, the damaged rows are dropped, the rest is used;
// - a file or folder this process may not write: opened read-only, every
//   change fails;
// - a sound file that cannot be written while it is mended at open (its rows
//   summed or its damaged rows dropped on a full disk): used as read and
//   mended at a later start; when its layout had to change first, every
//   change of this run fails;
// - a folder where nothing can be created: the store lives in memory.
// Each case logs one line and leaves a notice for the player (TakeNotice).
//
// Used from the frame-loop thread; a mutex still guards the state so that a
// stray call from elsewhere cannot corrupt it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rg {

class SqliteDatabase;
class SqliteStatement;

// Changes committed together by PrefsStore::Commit.
class PrefsBatch {
  public:
    PrefsBatch& SetInt(std::string_view key, int value);
    PrefsBatch& SetBool(std::string_view key, bool value) { return SetInt(key, value ? 1 : 0); }
    PrefsBatch& DeleteKey(std::string_view key);
    // Appends every change of `other`, after this batch's own.
    PrefsBatch& Add(const PrefsBatch& other);
    bool empty() const { return changes_.empty(); }

    // In order; a value of nullopt deletes the key. A later change of the
    // same key replaces the earlier one.
    const std::vector<std::pair<std::string, std::optional<int>>>& changes() const {
        return changes_;
    }

  private:
    std::vector<std::pair<std::string, std::optional<int>>> changes_;
};

class PrefsStore {
  public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // What the player is to be told about the store, once.
    enum class Notice { None, Damaged, ReadOnly, NotKept, WriteFailed };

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
    // error it logs, leaves every stored value as it was and returns false.
    bool Commit(const PrefsBatch& batch);
    bool SetInt(std::string_view key, int value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    size_t size() const;
    // Where the data lives; empty for an in-memory store.
    const std::filesystem::path& path() const { return path_; }
    bool inMemory() const { return path_.empty(); }
    bool readOnly() const { return readOnly_; }
    // Where a damaged file was moved or copied when this store was opened
    // (else empty).
    const std::filesystem::path& setAsidePath() const { return setAside_; }
    // Keys whose stored rows were found damaged and dropped at open.
    const std::vector<std::string>& droppedKeys() const { return dropped_; }

    // The notice waiting for the player, cleared by the call. A failed write
    // leaves one only when the write before it succeeded (or none was made),
    // so a full disk is told once, not once per attempt.
    Notice TakeNotice();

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
    bool OpenReadOnly(const std::filesystem::path& file, OpenFailure& failure);
    bool CreateFresh(const std::filesystem::path& file, std::string& error);
    bool Prepare(std::string& error);
    bool LoadCache(std::string& error, std::vector<std::string>& damaged,
                   std::vector<std::pair<std::string, int>>& unsummed);
    bool RepairRows(const std::vector<std::string>& damaged,
                    const std::vector<std::pair<std::string, int>>& unsummed, std::string& error);
    void CloseDatabase();
    bool RunBatch(const PrefsBatch& batch);
    bool RunAll(const std::function<bool()>& steps, const char* what);
    // Every successful commit passes here, after memory follows the file.
    void AfterCommit();
    void Failed();

    mutable std::mutex mutex_;
    std::filesystem::path path_;
    std::filesystem::path setAside_;
    std::vector<std::string> dropped_;
    bool readOnly_ = false;
    Notice notice_ = Notice::None;
    bool lastWriteFailed_ = false;
    int failuresInARow_ = 0;
    Cache cache_;
    std::unique_ptr<SqliteDatabase> db_;
    std::unique_ptr<SqliteStatement> upsert_;
    std::unique_ptr<SqliteStatement> erase_;
};

// The checksum stored beside each value (exposed for tests that damage rows).
std::int64_t PrefsRowSum(std::string_view key, std::int64_t value);

}  // namespace rg
