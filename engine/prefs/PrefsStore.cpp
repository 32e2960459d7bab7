#include "engine/prefs/PrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/SqliteDatabase.h"
#include "engine/prefs/SqliteStatement.h"
#include "engine/prefs/StoreFiles.h"

namespace rg {

namespace fs = std::filesystem;
using storefiles::WithSuffix;

namespace {

// Marks a database file as ours ("RGPF"), so another program's database that
// happens to sit at our path is never read as preferences.
constexpr const char* kSetApplicationId = "PRAGMA application_id = 1380405318";
constexpr std::int64_t kApplicationId = 1380405318;

constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL, checksum INTEGER) "
    "WITHOUT ROWID, STRICT";
// Stores made before rows carried a checksum get the column in place.
constexpr const char* kAddChecksum = "ALTER TABLE prefs ADD COLUMN checksum INTEGER";

// Another copy of the game holding the file for a moment is not damage.
constexpr int kBusyTimeoutMs = 3000;

bool IsTransient(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT:
            return true;
        default:
            return false;
    }
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

void RemoveWithCompanions(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (const char* c : storefiles::kCompanions) fs::remove(WithSuffix(file, c), ec);
}

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool HasChecksumColumn(SqliteDatabase& db) {
    SqliteStatement probe(db, "SELECT checksum FROM prefs LIMIT 0");
    return probe.ok();
}

}  // namespace

std::int64_t PrefsRowSum(std::string_view key, std::int64_t value) {
    // FNV-1a over the key, a separator and the value's eight bytes.
    std::uint64_t h = 14695981039346656037ull;
    const auto mix = [&h](unsigned char byte) {
        h ^= byte;
        h *= 1099511628211ull;
    };
    for (char c : key) mix(static_cast<unsigned char>(c));
    mix(0);
    for (int i = 0; i < 8; ++i)
        mix(static_cast<unsigned char>(static_cast<std::uint64_t>(value) >> (8 * i)));
    return static_cast<std::int64_t>(h >> 1);
}

PrefsBatch& PrefsBatch::SetInt(std::string_view key, int value) {
    changes_.emplace_back(std::string(key), value);
    return *this;
}

PrefsBatch& PrefsBatch::DeleteKey(std::string_view key) {
    changes_.emplace_back(std::string(key), std::nullopt);
    return *this;
}

PrefsBatch& PrefsBatch::Add(const PrefsBatch& other) {
    changes_.insert(changes_.end(), other.changes_.begin(), other.changes_.end());
    return *this;
}

PrefsStore::PrefsStore() = default;

PrefsStore::~PrefsStore() { CloseDatabase(); }

std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& file) {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    OpenFailure failure;
    if (Exists(file) && storefiles::IsReadOnly(file)) {
        if (store->OpenReadOnly(file, failure)) return store;
    } else if (store->TryOpen(file, failure)) {
        return store;
    } else if (failure.fileIsDamaged) {
        std::string moveError;
        const fs::path aside = storefiles::MoveAside(file, moveError);
        if (!aside.empty()) {
            log::Warn("prefs: '{}' is unusable ({}); moved it to '{}' and started a fresh store",
                      file.string(), failure.reason, aside.string());
            store->setAside_ = aside;
            OpenFailure second;
            if (store->TryOpen(file, second)) {
                store->notice_ = Notice::Damaged;
                return store;
            }
            failure = second;
        } else {
            failure.reason += "; could not move it aside: " + moveError;
        }
    }
    log::Error("prefs: cannot use '{}' ({}); settings will not be kept after this run",
               file.string(), failure.reason);
    auto memory = OpenInMemory();
    memory->setAside_ = store->setAside_;
    memory->notice_ = Notice::NotKept;
    return memory;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    std::string error;
    store->db_ = SqliteDatabase::OpenInMemory(error);
    if (store->db_ && store->db_->Exec(kCreateTable, &error) == SQLITE_OK &&
        store->Prepare(error)) {
        return store;
    }
    // Only possible when memory itself runs out; the cache still works.
    log::Error("prefs: in-memory store failed ({}); values live in the cache only", error);
    store->CloseDatabase();
    return store;
}

bool PrefsStore::CreateFresh(const fs::path& file, std::string& error) {
    // Built whole under a private name and then put in place, so a store is
    // never seen half made (another start finds either no file or a store).
    const fs::path building = WithSuffix(file, ".new-" + std::to_string(::getpid()));
    RemoveWithCompanions(building);
    int rc = SQLITE_OK;
    {
        auto db = SqliteDatabase::Open(building, error, &rc);
        if (!db) return false;
        const std::string mode = db->QueryText("PRAGMA journal_mode = WAL", rc);
        if (rc != SQLITE_OK || mode != "wal" ||
            db->Exec("PRAGMA synchronous = FULL", &error) != SQLITE_OK ||
            db->Exec("BEGIN IMMEDIATE", &error) != SQLITE_OK ||
            db->Exec(kCreateTable, &error) != SQLITE_OK ||
            db->Exec(kSetApplicationId, &error) != SQLITE_OK ||
            db->Exec("COMMIT", &error) != SQLITE_OK) {
            if (error.empty()) error = db->LastError();
            db.reset();
            RemoveWithCompanions(building);
            return false;
        }
    }  // closing checkpoints the log into the file and removes it
    std::error_code ec;
    if (Exists(file)) {
        fs::rename(building, file, ec);  // replaces an empty file
    } else if (::link(building.c_str(), file.c_str()) != 0 && errno != EEXIST) {
        if (errno == EMLINK || errno == EPERM || errno == ENOTSUP || errno == ENOSYS) {
            // A file system without hard links (the browser's in-memory one,
            // FAT): a rename puts the store in place instead.
            fs::rename(building, file, ec);
        } else {
            ec.assign(errno, std::generic_category());
        }
    }
    RemoveWithCompanions(building);
    if (ec) {
        error = "cannot put the new store in place: " + ec.message();
        return false;
    }
    SyncFolder(file.parent_path());
    return true;
}

bool PrefsStore::TryOpen(const fs::path& file, OpenFailure& failure) {
    CloseDatabase();
    cache_.clear();
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    const bool existed = Exists(file);
    if (existed && !fs::is_regular_file(fs::status(file, ec))) {
        failure = {"not a regular file", true};
        return false;
    }
    if (existed && !storefiles::LooksLikeSqlite(file)) {
        failure = {"not a database", true};
        return false;
    }
    if (const auto size = fs::file_size(file, ec); existed && !ec && size > 0 && size < 100) {
        failure = {"cut short inside its header (" + std::to_string(size) + " bytes)", true};
        return false;
    }
    if (const std::string cut = storefiles::TruncatedBesideWal(file); existed && !cut.empty()) {
        failure = {cut, true};
        return false;
    }
    // A damaged log is kept as found before SQLite replays what it can of it.
    if (const std::string walDamage = storefiles::WalDamage(file); existed && !walDamage.empty()) {
        std::string copyError;
        setAside_ = storefiles::CopyAside(file, copyError);
        log::Warn("prefs: '{}': {}; {}, using what can be read", file.string(), walDamage,
                  setAside_.empty() ? "could not keep a copy: " + copyError
                                    : "kept a copy in '" + setAside_.string() + "'");
        notice_ = Notice::Damaged;
    }

    std::string error;
    auto fail = [&](std::string reason, int code) {
        // Only a file that was there before can be damaged; failing to create
        // one is a problem of the folder.
        failure = {std::move(reason), existed && !IsTransient(code)};
        CloseDatabase();
        cache_.clear();
        return false;
    };
    if (!existed || !storefiles::HasBytes(file)) {
        if (!CreateFresh(file, error)) return fail(error, SQLITE_CANTOPEN);
    }

    int rc = SQLITE_OK;
    db_ = SqliteDatabase::Open(file, error, &rc);
    if (!db_) return fail(error, rc);
    db_->SetBusyTimeout(kBusyTimeoutMs);

    // Read-only checks first, so that a file that turns out not to be ours
    // is set aside exactly as it was found.
    const std::string appId = db_->QueryText("PRAGMA application_id", rc);
    if (rc != SQLITE_OK) return fail(db_->LastError(), rc);
    if (appId != std::to_string(kApplicationId))
        return fail("not a preferences store", SQLITE_ERROR);
    const std::string check = db_->QueryText("PRAGMA integrity_check(1)", rc);
    if (rc != SQLITE_OK) return fail(db_->LastError(), rc);
    if (check != "ok") return fail("integrity check: " + check, SQLITE_CORRUPT);

    const std::string mode = db_->QueryText("PRAGMA journal_mode = WAL", rc);
    if (rc != SQLITE_OK) return fail(db_->LastError(), rc);
    if (mode != "wal")
        return fail("cannot switch to WAL (journal mode '" + mode + "')", SQLITE_ERROR);
    if ((rc = db_->Exec("PRAGMA synchronous = FULL", &error)) != SQLITE_OK) return fail(error, rc);

    std::vector<std::string> damaged;
    std::vector<std::pair<std::string, int>> unsummed;
    if (!LoadCache(error, damaged, unsummed)) return fail(error, SQLITE_CORRUPT);
    // Mending the file (the checksum column, the rows' sums, dropping the
    // damaged rows) writes to it. A sound file that cannot be written now (a
    // full disk, a refused browser save) is not damaged: its values are used
    // as read and it is mended at a later start.
    const bool summed = HasChecksumColumn(*db_);
    if (!Prepare(error)) {
        if (summed) return fail(error, SQLITE_CORRUPT);
        log::Warn(
            "prefs: '{}' cannot be written now ({}); showing the saved progress, but "
            "changes will not be kept in this run",
            file.string(), error);
        readOnly_ = true;
        lastWriteFailed_ = true;  // the notice already says changes are not kept
        notice_ = Notice::NotKept;
        path_ = file;
        return true;
    }
    if (!damaged.empty() && setAside_.empty()) {
        // The whole store as found, WAL included, in one consistent copy.
        const fs::path copy = storefiles::AsideName(file);
        SqliteStatement vacuum(*db_, "VACUUM INTO ?1");
        if (vacuum.ok() && vacuum.Bind(1, std::string_view(copy.string())).Run() == SQLITE_DONE)
            setAside_ = copy;
    }
    if (!RepairRows(damaged, unsummed, error)) {
        log::Warn("prefs: '{}': could not mend its rows now ({}); using them as read",
                  file.string(), error);
    }
    if (!damaged.empty()) {
        std::string keys;
        for (const auto& k : damaged) keys += (keys.empty() ? "'" : ", '") + k + "'";
        log::Warn(
            "prefs: '{}': stored values of {} fail their checksum; dropped them (defaults apply), "
            "kept a copy in '{}'",
            file.string(), keys, setAside_.string());
        dropped_ = std::move(damaged);
        notice_ = Notice::Damaged;
    }
    path_ = file;
    return true;
}

bool PrefsStore::OpenReadOnly(const fs::path& file, OpenFailure& failure) {
    CloseDatabase();
    cache_.clear();
    std::string error;
    int rc = SQLITE_OK;
    // A log left by an unclean exit is read when SQLite can; otherwise the
    // main file alone is used as it stands.
    const bool hasLog = storefiles::HasBytes(WithSuffix(file, "-wal"));
    for (const bool immutable : {false, true}) {
        if (!hasLog && !immutable) continue;  // without a log the file is all there is
        db_ = SqliteDatabase::OpenReadOnly(file, immutable, error, &rc);
        if (!db_) continue;
        const std::string appId = db_->QueryText("PRAGMA application_id", rc);
        if (rc == SQLITE_OK && appId == std::to_string(kApplicationId)) break;
        error = rc == SQLITE_OK ? "not a preferences store" : db_->LastError();
        db_.reset();
    }
    std::vector<std::string> damaged;
    std::vector<std::pair<std::string, int>> unsummed;
    if (!db_ || !LoadCache(error, damaged, unsummed)) {
        failure = {"read-only and unreadable: " + error, false};
        CloseDatabase();
        cache_.clear();
        return false;
    }
    for (const auto& k : damaged) cache_.erase(k);
    dropped_ = std::move(damaged);
    readOnly_ = true;
    lastWriteFailed_ = true;  // the read-only notice already says changes are not kept
    notice_ = Notice::ReadOnly;
    path_ = file;
    log::Warn("prefs: '{}' is read-only; showing the saved progress, but changes will not be kept",
              file.string());
    return true;
}

bool PrefsStore::LoadCache(std::string& error, std::vector<std::string>& damaged,
                           std::vector<std::pair<std::string, int>>& unsummed) {
    const bool summed = HasChecksumColumn(*db_);
    SqliteStatement all(
        *db_, summed ? "SELECT key, value, checksum FROM prefs" : "SELECT key, value FROM prefs");
    if (!all.ok()) {
        error = "no prefs table: " + db_->LastError();
        return false;
    }
    int rc;
    while ((rc = all.Step()) == SQLITE_ROW) {
        const std::string key(all.ColumnText(0));
        const std::int64_t value = all.ColumnInt(1);
        const bool isInt =
            all.ColumnType(1) == SQLITE_INTEGER && value >= INT_MIN && value <= INT_MAX;
        const bool hasSum = summed && all.ColumnType(2) != SQLITE_NULL;
        if (!isInt || (hasSum && all.ColumnInt(2) != PrefsRowSum(key, value))) {
            damaged.push_back(key);
            continue;
        }
        if (!hasSum) unsummed.emplace_back(key, static_cast<int>(value));
        cache_.emplace(key, static_cast<int>(value));
    }
    if (rc != SQLITE_DONE) {
        error = db_->LastError();
        return false;
    }
    return true;
}

bool PrefsStore::RepairRows(const std::vector<std::string>& damaged,
                            const std::vector<std::pair<std::string, int>>& unsummed,
                            std::string& error) {
    if (damaged.empty() && unsummed.empty()) return true;
    const bool ok = RunAll(
        [&] {
            for (const auto& key : damaged) {
                erase_->Bind(1, key);
                const int rc = erase_->Run();
                erase_->Reset();
                if (rc != SQLITE_DONE) return false;
            }
            for (const auto& [key, value] : unsummed) {
                upsert_->Bind(1, key).Bind(2, std::int64_t{value}).Bind(3, PrefsRowSum(key, value));
                const int rc = upsert_->Run();
                upsert_->Reset();
                if (rc != SQLITE_DONE) return false;
            }
            return true;
        },
        "upgrade of");
    if (!ok && error.empty()) error = db_->LastError();
    return ok;
}

bool PrefsStore::Prepare(std::string& error) {
    // A store from before the checksum column gets it here (its rows get
    // their sums in RepairRows; a row without one is summed at every open
    // until it has one).
    if (!HasChecksumColumn(*db_) && db_->Exec(kAddChecksum, &error) != SQLITE_OK) return false;
    upsert_ = std::make_unique<SqliteStatement>(
        *db_,
        "INSERT INTO prefs (key, value, checksum) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (key) DO UPDATE SET value = excluded.value, checksum = excluded.checksum");
    erase_ = std::make_unique<SqliteStatement>(*db_, "DELETE FROM prefs WHERE key = ?1");
    if (upsert_->ok() && erase_->ok()) return true;
    error = db_->LastError();
    return false;
}

void PrefsStore::CloseDatabase() {
    upsert_.reset();
    erase_.reset();
    db_.reset();
    path_.clear();
}

bool PrefsStore::RunAll(const std::function<bool()>& steps, const char* what) {
    // One transaction: when COMMIT returns the whole change is durable in the
    // WAL; on any failure it is rolled back and nothing of it is stored.
    std::string error;
    if (db_->Exec("BEGIN IMMEDIATE", &error) == SQLITE_OK) {
        if (steps() && db_->Exec("COMMIT", &error) == SQLITE_OK) return true;
        if (error.empty()) error = db_->LastError();
        if (!sqlite3_get_autocommit(db_->handle())) db_->Exec("ROLLBACK");
    }
    // A full disk fails every write: the first failure in a row is logged,
    // the rest are counted and summed up once writes work again.
    if (!lastWriteFailed_) log::Error("prefs: {} '{}' failed: {}", what, path_.string(), error);
    return false;
}

bool PrefsStore::RunBatch(const PrefsBatch& batch) {
    return RunAll(
        [&] {
            for (const auto& [key, value] : batch.changes()) {
                SqliteStatement& s = value ? *upsert_ : *erase_;
                s.Bind(1, key);
                if (value) s.Bind(2, std::int64_t{*value}).Bind(3, PrefsRowSum(key, *value));
                const int rc = s.Run();
                s.Reset();
                if (rc != SQLITE_DONE) return false;
            }
            return true;
        },
        "commit to");
}

void PrefsStore::AfterCommit() {
    if (failuresInARow_ > 1)
        log::Info("prefs: writes work again after {} failed in a row", failuresInARow_);
    failuresInARow_ = 0;
    lastWriteFailed_ = false;
}

void PrefsStore::Failed() {
    if (!lastWriteFailed_) notice_ = Notice::WriteFailed;
    lastWriteFailed_ = true;
    ++failuresInARow_;
}

PrefsStore::Notice PrefsStore::TakeNotice() {
    std::lock_guard lock(mutex_);
    return std::exchange(notice_, Notice::None);
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto it = cache_.find(key);
    return it == cache_.end() ? defaultValue : it->second;
}

bool PrefsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return cache_.find(key) != cache_.end();
}

size_t PrefsStore::size() const {
    std::lock_guard lock(mutex_);
    return cache_.size();
}

bool PrefsStore::Commit(const PrefsBatch& batch) {
    std::lock_guard lock(mutex_);
    // Only what differs from the stored values is written.
    PrefsBatch changes;
    for (const auto& [key, value] : batch.changes()) {
        const auto it = cache_.find(key);
        const bool same = value ? it != cache_.end() && it->second == *value : it == cache_.end();
        if (!same) value ? changes.SetInt(key, *value) : changes.DeleteKey(key);
    }
    if (changes.empty()) return true;
    if (readOnly_) {
        if (failuresInARow_ == 0)
            log::Warn("prefs: '{}' is read-only; changes are not saved", path_.string());
        Failed();
        return false;
    }
    if (db_ && !RunBatch(changes)) {
        Failed();
        return false;
    }
    for (const auto& [key, value] : changes.changes()) {
        if (value) {
            cache_.insert_or_assign(key, *value);
        } else {
            cache_.erase(key);
        }
    }
    AfterCommit();
    return true;
}

bool PrefsStore::SetInt(std::string_view key, int value) {
    return Commit(PrefsBatch().SetInt(key, value));
}

bool PrefsStore::DeleteKey(std::string_view key) { return Commit(PrefsBatch().DeleteKey(key)); }

bool PrefsStore::DeleteAll() {
    PrefsBatch all;
    {
        std::lock_guard lock(mutex_);
        for (const auto& entry : cache_) all.DeleteKey(entry.first);
    }
    return Commit(all);
}

}  // namespace rg
