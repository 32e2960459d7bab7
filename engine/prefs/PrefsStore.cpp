#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/SqliteDatabase.h"
#include "engine/prefs/SqliteStatement.h"

namespace rg {

namespace fs = std::filesystem;

namespace {

// Marks a database file as ours ("RGPF"), so another program's database that
// happens to sit at our path is never read as preferences.
constexpr const char* kSetApplicationId = "PRAGMA application_id = 1380405318";
constexpr std::int64_t kApplicationId = 1380405318;

constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
    "WITHOUT ROWID, STRICT";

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

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The companion files SQLite keeps next to a WAL database.
const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    return fs::path(file.string() + suffix);
}

// Renames the file and its companions to one unused timestamped name.
// Returns the new name of the main file, or empty with `error` set.
fs::path MoveAside(const fs::path& file, std::string& error) {
    const std::string stamp = ".damaged-" + Timestamp();
    std::error_code ec;
    fs::path target;
    for (int n = 1;; ++n) {
        const std::string suffix = n == 1 ? stamp : stamp + "-" + std::to_string(n);
        target = WithSuffix(file, suffix);
        bool taken = fs::exists(fs::symlink_status(target, ec));
        for (const char* c : kCompanions) taken = taken || fs::exists(fs::symlink_status(WithSuffix(target, c), ec));
        if (!taken) break;
    }
    if (fs::exists(fs::symlink_status(file, ec))) {
        fs::rename(file, target, ec);
        if (ec) {
            error = ec.message();
            return {};
        }
    }
    // A WAL left behind would be replayed into the fresh database, so the
    // companions go with the main file; the shared-memory index is rebuilt.
    for (const char* c : kCompanions) {
        const fs::path companion = WithSuffix(file, c);
        if (!fs::exists(fs::symlink_status(companion, ec))) continue;
        fs::rename(companion, WithSuffix(target, c), ec);
        if (ec) fs::remove(companion, ec);
    }
    return target;
}

// SQLite may tidy up companion files of anything it opens; a file that does
// not even start like a database is judged before SQLite sees it. An empty
// file is a valid (empty) database.
bool LooksLikeSqlite(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char header[16] = {};
    in.read(header, sizeof header);
    if (in.gcount() == 0) return true;
    return in.gcount() == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0;
}

}  // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::~PrefsStore() { CloseDatabase(); }

std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& file) {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    OpenFailure failure;
    if (store->TryOpen(file, failure)) return store;

    if (failure.fileIsDamaged) {
        std::string moveError;
        const fs::path aside = MoveAside(file, moveError);
        if (!aside.empty()) {
            log::Warn("prefs: '{}' is unusable ({}); moved it to '{}' and started a fresh store",
                      file.string(), failure.reason, aside.string());
            store->setAside_ = aside;
            OpenFailure second;
            if (store->TryOpen(file, second)) return store;
            failure = second;
        } else {
            failure.reason += "; could not move it aside: " + moveError;
        }
    }
    log::Error("prefs: cannot use '{}' ({}); settings will not be kept after this run",
               file.string(), failure.reason);
    auto memory = OpenInMemory();
    memory->setAside_ = store->setAside_;
    return memory;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    std::string error;
    store->db_ = SqliteDatabase::OpenInMemory(error);
    if (store->db_ && store->db_->Exec(kCreateTable, &error) == SQLITE_OK && store->Prepare(error)) {
        return store;
    }
    // Only possible when memory itself runs out; the cache still works.
    log::Error("prefs: in-memory store failed ({}); values live in the cache only", error);
    store->CloseDatabase();
    return store;
}

bool PrefsStore::TryOpen(const fs::path& file, OpenFailure& failure) {
    CloseDatabase();
    cache_.clear();
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    const auto status = fs::symlink_status(file, ec);
    const bool existed = fs::exists(status);
    if (existed && !fs::is_regular_file(fs::status(file, ec))) {
        failure = {"not a regular file", true};
        return false;
    }

    if (existed && !LooksLikeSqlite(file)) {
        failure = {"not a database", true};
        return false;
    }

    int rc = SQLITE_OK;
    std::string error;
    db_ = SqliteDatabase::Open(file, error, &rc);
    auto fail = [&](std::string reason, int code) {
        // Only a file that was there before can be damaged; failing to create
        // one is a problem of the folder.
        failure = {std::move(reason), existed && !IsTransient(code)};
        CloseDatabase();
        cache_.clear();
        return false;
    };
    if (!db_) return fail(error, rc);
    db_->SetBusyTimeout(kBusyTimeoutMs);

    // Read-only checks first, so that a file that turns out not to be ours
    // is set aside exactly as it was found.
    const std::string appId = db_->QueryText("PRAGMA application_id", rc);
    if (rc != SQLITE_OK) return fail(db_->LastError(), rc);
    const std::string objects = db_->QueryText("SELECT count(*) FROM sqlite_schema", rc);
    if (rc != SQLITE_OK) return fail(db_->LastError(), rc);
    const bool fresh = appId == "0" && objects == "0";
    if (!fresh && appId != std::to_string(kApplicationId)) {
        return fail("not a preferences store", SQLITE_ERROR);
    }
    const std::string check = db_->QueryText("PRAGMA integrity_check(1)", rc);
    if (rc != SQLITE_OK) return fail(db_->LastError(), rc);
    if (check != "ok") return fail("integrity check: " + check, SQLITE_CORRUPT);

    const std::string mode = db_->QueryText("PRAGMA journal_mode = WAL", rc);
    if (rc != SQLITE_OK) return fail(db_->LastError(), rc);
    if (mode != "wal") return fail("cannot switch to WAL (journal mode '" + mode + "')", SQLITE_ERROR);
    if ((rc = db_->Exec("PRAGMA synchronous = FULL", &error)) != SQLITE_OK) return fail(error, rc);

    if (fresh) {
        // An empty file (or one just created): make it a store.
        if ((rc = db_->Exec("BEGIN IMMEDIATE", &error)) != SQLITE_OK) return fail(error, rc);
        if ((rc = db_->Exec(kCreateTable, &error)) != SQLITE_OK ||
            (rc = db_->Exec(kSetApplicationId, &error)) != SQLITE_OK ||
            (rc = db_->Exec("COMMIT", &error)) != SQLITE_OK) {
            db_->Exec("ROLLBACK");
            return fail(error, rc);
        }
    }

    if (!LoadCache(error)) return fail(error, SQLITE_CORRUPT);
    if (!Prepare(error)) return fail(error, SQLITE_CORRUPT);
    path_ = file;
    return true;
}

bool PrefsStore::LoadCache(std::string& error) {
    SqliteStatement all(*db_, "SELECT key, value FROM prefs");
    if (!all.ok()) {
        error = "no prefs table: " + db_->LastError();
        return false;
    }
    int rc;
    while ((rc = all.Step()) == SQLITE_ROW) {
        const std::int64_t value = all.ColumnInt(1);
        if (all.ColumnType(1) != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) {
            error = "value of '" + std::string(all.ColumnText(0)) + "' is not a 32-bit integer";
            return false;
        }
        cache_.emplace(all.ColumnText(0), static_cast<int>(value));
    }
    if (rc != SQLITE_DONE) {
        error = db_->LastError();
        return false;
    }
    return true;
}

bool PrefsStore::Prepare(std::string& error) {
    upsert_ = std::make_unique<SqliteStatement>(
        *db_, "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
              "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    erase_ = std::make_unique<SqliteStatement>(*db_, "DELETE FROM prefs WHERE key = ?1");
    eraseAll_ = std::make_unique<SqliteStatement>(*db_, "DELETE FROM prefs");
    if (upsert_->ok() && erase_->ok() && eraseAll_->ok()) return true;
    error = db_->LastError();
    return false;
}

void PrefsStore::CloseDatabase() {
    upsert_.reset();
    erase_.reset();
    eraseAll_.reset();
    db_.reset();
    path_.clear();
}

bool PrefsStore::Commit(SqliteStatement& statement, const char* what, std::string_view key) {
    // Outside a transaction each statement is its own transaction: when Run()
    // returns SQLITE_DONE the change is durable in the WAL.
    const int rc = statement.Run();
    statement.Reset();
    if (rc == SQLITE_DONE) return true;
    log::Error("prefs: {} '{}' failed: {}", what, key, db_->LastError());
    return false;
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

bool PrefsStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    const auto it = cache_.find(key);
    if (it != cache_.end() && it->second == value) return true;  // already stored
    if (upsert_) {
        upsert_->Bind(1, key).Bind(2, static_cast<std::int64_t>(value));
        if (!Commit(*upsert_, "write of", key)) return false;
    }
    if (it != cache_.end()) {
        it->second = value;
    } else {
        cache_.emplace(key, value);
    }
    return true;
}

bool PrefsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto it = cache_.find(key);
    if (it == cache_.end()) return true;
    if (erase_) {
        erase_->Bind(1, key);
        if (!Commit(*erase_, "delete of", key)) return false;
    }
    cache_.erase(it);
    return true;
}

bool PrefsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (eraseAll_ && !Commit(*eraseAll_, "delete of", "every key")) return false;
    cache_.clear();
    return true;
}

}  // namespace rg
