#pragma once
// One prepared statement. Values are always bound as parameters, never
// spliced into the SQL text. Reusable: Reset() clears the bindings.
#include <cstdint>
#include <string_view>

struct sqlite3_stmt;

namespace rg {

class SqliteDatabase;

class SqliteStatement {
  public:
    SqliteStatement(SqliteDatabase& db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    int resultCode() const { return prepareResult_; }

    // Parameters count from 1, as in SQLite.
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, double value);

    // Returns SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Steps to completion; returns SQLITE_DONE on success.
    int Run();
    void Reset();

    std::int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string_view ColumnText(int column) const;
    // SQLITE_INTEGER, SQLITE_TEXT, ...
    int ColumnType(int column) const;

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int prepareResult_ = 0;
};

}  // namespace rg
