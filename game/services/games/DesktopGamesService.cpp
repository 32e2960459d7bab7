/*
 * Keeps a local player profile and leaderboard scores in a SQLite file. Methods that need the
 * database go through Open, which opens it on first use and remembers a final failure; ReportScore
 * instead relies on an earlier successful Authenticate. Completions run before the method returns,
 * also when there is no database, with false or an empty list. The leaderboard panel is built as
 * plain data, logged, and handed to the presenter if one is set.
 */
#include "game/services/games/DesktopGamesService.h"

#include <sqlite3.h>

#include <random>

#include "engine/core/Log.h"
#include "engine/prefs/SqliteDatabase.h"
#include "engine/prefs/SqliteStatement.h"
#include "engine/prefs/StoreFiles.h"

namespace rg::game {

namespace {

// Runs on every open, hence IF NOT EXISTS. The (board, player) key is what the upsert in
// ReportScore conflicts on, giving one row per player and board.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS profile (id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL) STRICT;"
    "CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, player TEXT NOT NULL,"
    " score INTEGER NOT NULL, PRIMARY KEY (board, player)) STRICT;";

// Twelve random hex digits after the prefix, 48 bits in all. EnsureProfile stores the result, so
// later runs read the same id back.
std::string NewPlayerId() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id = "local-";
    for (int i = 0; i < 12; ++i) id += "0123456789abcdef"[digit(device)];
    return id;
}

void LogPanel(const LeaderboardPanel& panel) {
    log::Info("leaderboards of {}:", panel.playerName);
    for (const auto& row : panel.rows) {
        if (row.hasScore) {
            log::Info("  {}: {}", row.title, row.best);
        } else {
            log::Info("  {}: no score yet", row.title);
        }
    }
}

}  // namespace

DesktopGamesService::DesktopGamesService(std::filesystem::path file,
                                         std::vector<LeaderboardBoard> boards)
    : file_(std::move(file)), boards_(std::move(boards)) {}

DesktopGamesService::~DesktopGamesService() = default;

// On success db_ is open with its schema in place; on failure db_ is null and `reason` says why.
// `damaged` is set only when the file's content is at fault, which lets Open move it away. A
// locked or unwritable file must not set it, or good scores would be put aside.
bool DesktopGamesService::TryOpen(std::string& reason, bool& damaged) {
    damaged = false;
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    // Noted before opening, because opening may create the file.
    const bool existed = std::filesystem::exists(file_, ec);
    if (existed && !storefiles::LooksLikeSqlite(file_)) {
        reason = "not a database";
        damaged = true;
        return false;
    }
    // Assigns and tests in one go: an empty reason means no truncation was found.
    if (existed && !(reason = storefiles::TruncatedBesideWal(file_)).empty()) {
        damaged = true;
        return false;
    }
    if (const std::string walDamage = storefiles::WalDamage(file_); existed && !walDamage.empty()) {
        // Kept as found; SQLite then uses what it can read of the log.
        std::string copyError;
        const auto copy = storefiles::CopyAside(file_, copyError);
        log::Warn("leaderboards: '{}': {}; {}", file_.string(), walDamage,
                  copy.empty() ? "could not keep a copy: " + copyError
                               : "kept a copy in '" + copy.string() + "'");
    }
    int rc = SQLITE_OK;
    db_ = SqliteDatabase::Open(file_, reason, &rc);
    if (db_) {
        // Waits up to two seconds for another connection's lock before giving up.
        db_->SetBusyTimeout(2000);
        // The argument 1 stops the check at the first problem; a healthy database answers "ok".
        const std::string check = db_->QueryText("PRAGMA integrity_check(1)", rc);
        if (rc == SQLITE_OK && check != "ok") {
            reason = "integrity check: " + check;
            damaged = true;
        } else if (rc == SQLITE_OK &&
                   (rc = db_->Exec("PRAGMA journal_mode = WAL", &reason)) == SQLITE_OK &&
                   (rc = db_->Exec(kSchema, &reason)) == SQLITE_OK) {
            return true;
        } else if (reason.empty()) {
            reason = db_->LastError();
        }
        // Lets go of the file before Open tries to move it aside.
        db_.reset();
    }
    // SQLite keeps the primary code in the low byte of an extended one: 267 & 0xff is 11,
    // SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    damaged = damaged || (existed && (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT));
    return false;
}

// Tries at most twice: once on the file as found and, if that was damaged and could be moved
// aside, once on a fresh one. Both outcomes are remembered, so after a failure the calls return
// false without touching the disk again.
bool DesktopGamesService::Open() {
    if (db_) return true;
    if (unusable_) return false;  // said once already
    std::string reason;
    bool damaged = false;
    if (TryOpen(reason, damaged)) return true;
    if (damaged) {
        std::string moveError;
        const auto aside = storefiles::MoveAside(file_, moveError);
        if (!aside.empty()) {
            log::Warn("leaderboards: '{}' is unusable ({}); moved it to '{}' and started afresh",
                      file_.string(), reason, aside.string());
            if (TryOpen(reason, damaged)) return true;
        } else {
            reason += "; could not move it aside: " + moveError;
        }
    }
    unusable_ = true;
    log::Warn("leaderboards: cannot use '{}' ({}); scores are not kept", file_.string(), reason);
    return false;
}

void DesktopGamesService::Initialize() { Open(); }

bool DesktopGamesService::EnsureProfile() {
    if (!Open()) return false;
    SqliteStatement read(*db_, "SELECT id, name FROM profile LIMIT 1");
    if (read.ok() && read.Step() == SQLITE_ROW) {
        // The query gives id then name, while the user record takes the name first.
        user_ = {std::string(read.ColumnText(1)), std::string(read.ColumnText(0)), false};
        return true;
    }
    user_ = {"Local Player", NewPlayerId(), false};
    SqliteStatement insert(*db_, "INSERT INTO profile (id, name) VALUES (?1, ?2)");
    insert.Bind(1, user_.id).Bind(2, user_.userName);
    // If the new profile cannot be stored, sign-in fails, since the id would not survive this run.
    return insert.ok() && insert.Run() == SQLITE_DONE;
}

void DesktopGamesService::Authenticate(std::function<void(bool)> done) {
    signedIn_ = EnsureProfile();
    if (done) done(signedIn_);
}

void DesktopGamesService::ReportScore(int64_t score, const std::string& board,
                                      std::function<void(bool)> done) {
    bool ok = false;
    if (signedIn_ && db_) {
        // A leaderboard keeps each player's best score.
        SqliteStatement upsert(
            *db_,
            "INSERT INTO scores (board, player, score) VALUES (?1, ?2, ?3) "
            "ON CONFLICT (board, player) DO UPDATE SET score = max(score, excluded.score)");
        upsert.Bind(1, board).Bind(2, user_.id).Bind(3, static_cast<std::int64_t>(score));
        // True means the statement ran, not that the score rose: with 500 stored, reporting 300
        // leaves 500 and still succeeds.
        ok = upsert.ok() && upsert.Run() == SQLITE_DONE;
    }
    if (done) done(ok);
}

LeaderboardPanel DesktopGamesService::BuildPanel() {
    LeaderboardPanel panel;
    panel.playerName = user_.userName;
    for (const auto& board : boards_) {
        LeaderboardPanel::Row row{board.title, board.id, false, 0};
        // Without a database each board still gets its row, marked as having no score.
        if (Open()) {
            SqliteStatement best(*db_, "SELECT max(score) FROM scores WHERE board = ?1");
            best.Bind(1, board.id);
            // max() over no rows still returns one row, holding NULL, so the column type tells
            // whether there is a score.
            if (best.ok() && best.Step() == SQLITE_ROW && best.ColumnType(0) == SQLITE_INTEGER) {
                row.hasScore = true;
                row.best = best.ColumnInt(0);
            }
        }
        panel.rows.push_back(row);
    }
    return panel;
}

void DesktopGamesService::SetPanelPresenter(
    std::function<void(const LeaderboardPanel&)> presenter) {
    presenter_ = std::move(presenter);
}

void DesktopGamesService::ShowLeaderboardUI() {
    const LeaderboardPanel panel = BuildPanel();
    LogPanel(panel);
    if (presenter_) presenter_(panel);
}

void DesktopGamesService::ShowAchievementsUI() { log::Info("achievements: none on this platform"); }

void DesktopGamesService::ReportProgress(const std::string&, double,
                                         std::function<void(bool)> done) {
    if (done) done(false);  // the desktop service has no achievements
}

void DesktopGamesService::LoadScores(const std::string& board,
                                     std::function<void(std::vector<LeaderboardScore>)> done) {
    std::vector<LeaderboardScore> scores;
    if (Open()) {
        SqliteStatement all(
            *db_, "SELECT player, score FROM scores WHERE board = ?1 ORDER BY score DESC");
        all.Bind(1, board);
        // Bind or prepare errors and a failed step end the loop; the rows read so far are still
        // delivered.
        while (all.ok() && all.Step() == SQLITE_ROW) {
            scores.push_back({std::string(all.ColumnText(0)), all.ColumnInt(1)});
        }
    }
    if (done) done(std::move(scores));
}

void DesktopGamesService::LoadUsers(const std::vector<std::string>& userIds,
                                    std::function<void(std::vector<GamesUser>)> done) {
    std::vector<GamesUser> users;
    // Only the local player is known. Other ids are dropped, so the result can be shorter than the
    // request, and match by id rather than by position.
    for (const auto& id : userIds) {
        if (id == user_.id) users.push_back(user_);
    }
    if (done) done(std::move(users));
}

void DesktopGamesService::LoadFriends(std::function<void(bool, std::vector<std::string>)> done) {
    // Success follows the sign-in state; the list is empty either way.
    if (done) done(signedIn_, {});
}

void DesktopGamesService::LoadAchievements(std::function<void(std::vector<std::string>)> done) {
    if (done) done({});
}

void DesktopGamesService::LoadAchievementDescriptions(
    std::function<void(std::vector<std::string>)> done) {
    if (done) done({});
}

}  // namespace rg::game
