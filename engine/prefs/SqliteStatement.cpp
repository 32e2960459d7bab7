/*
 * Wraps one prepared statement from compilation to finalization. A caller checks that preparation
 * succeeded, binds values, steps, reads columns while a row is current, and resets before binding
 * again.
 */
#include "engine/prefs/SqliteStatement.h"

#include <sqlite3.h>

#include "engine/prefs/SqliteDatabase.h"

namespace rg {

// A failed prepare leaves the pointer null and keeps the code; finalizing null does nothing, so
// the destructor needs no check.
SqliteStatement::SqliteStatement(SqliteDatabase& db, const char* sql) {
    prepareResult_ =
        sqlite3_prepare_v3(db.handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (prepareResult_ != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT: SQLite copies the bytes, so the view may die early.
    sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
    sqlite3_bind_double(stmt_, index, value);
    return *this;
}

int SqliteStatement::Step() { return sqlite3_step(stmt_); }

int SqliteStatement::Run() {
    int rc;
    while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
    }
    return rc;
}

// SQLite refuses new bindings on a statement that has been stepped but not reset. Resetting alone
// keeps the old values; clearing makes them NULL.
void SqliteStatement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double SqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(stmt_, column);
}

// The text is fetched before its length, since fetching may convert the value. The view lasts
// until the next step, reset or destruction; SQL NULL gives an empty one.
std::string_view SqliteStatement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!text) return {};
    return {text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))};
}

int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }

}  // namespace rg
