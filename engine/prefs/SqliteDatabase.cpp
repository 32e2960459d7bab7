/*
 * Hands out owned SQLite connections and runs fixed SQL over them. The openers differ only in the
 * name and flags they pass to one shared function, which turns a failed open into a null pointer
 * plus a message. The returned object owns the connection until its destructor closes it.
 */
#include "engine/prefs/SqliteDatabase.h"

#include <sqlite3.h>

#include <cctype>

#include "engine/prefs/SqliteStatement.h"

namespace rg {

std::unique_ptr<SqliteDatabase> SqliteDatabase::OpenName(const std::string& name, int flags,
                                                         std::string& error, int* resultCode) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (resultCode) *resultCode = rc;
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed;
        // it is null only when SQLite could not allocate one.
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return nullptr;
    }
    // Later calls return extended codes, so a test for a primary code must first mask the result
    // with 0xff.
    sqlite3_extended_result_codes(db, 1);
    return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(db));
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::Open(const std::filesystem::path& file,
                                                     std::string& error, int* resultCode) {
    return OpenName(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error, resultCode);
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::OpenReadOnly(const std::filesystem::path& file,
                                                             bool immutable, std::string& error,
                                                             int* resultCode) {
    // A URI names the file, so its path is percent-encoded byte by byte
    // wherever it is not plainly safe.
    std::string uri = "file:";
    // Unsigned bytes keep c >> 4 within 0 to 15. A '?' (0x3F) becomes %3F; left bare, it would
    // start the query part.
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            constexpr const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    uri += immutable ? "?mode=ro&immutable=1" : "?mode=ro";
    return OpenName(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, error, resultCode);
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::OpenInMemory(std::string& error) {
    return OpenName(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY,
                    error, nullptr);
}

// With close_v2 a connection that still has unfinalized statements stays alive until the last of
// them is finalized.
SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db_); }

int SqliteDatabase::Exec(const char* sql, std::string* error) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK && error) *error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc;
}

std::string SqliteDatabase::QueryText(const char* sql, int& resultCode) {
    SqliteStatement statement(*this, sql);
    if (!statement.ok()) {
        resultCode = statement.resultCode();
        return {};
    }
    resultCode = statement.Step();
    if (resultCode != SQLITE_ROW) return {};
    // Copied because the column's bytes die with the statement. No row leaves SQLITE_DONE in the
    // result code, which tells it from empty text.
    std::string text(statement.ColumnText(0));
    resultCode = SQLITE_OK;
    return text;
}

void SqliteDatabase::SetBusyTimeout(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

std::string SqliteDatabase::LastError() const { return sqlite3_errmsg(db_); }

}  // namespace rg
