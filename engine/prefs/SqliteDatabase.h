#pragma once
// A thin owner of one SQLite connection. Only fixed SQL text written in this
// code base is ever executed directly; every outside value goes through a
// bound parameter of a SqliteStatement.
#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;

namespace rg {

class SqliteDatabase {
  public:
    // Opens (creating when missing) the database file; ":memory:" gives a
    // private in-memory database. Returns null and fills `error` on failure.
    static std::unique_ptr<SqliteDatabase> Open(const std::filesystem::path& file,
                                                std::string& error, int* resultCode = nullptr);
    static std::unique_ptr<SqliteDatabase> OpenInMemory(std::string& error);
    // Opens an existing file for reading only. `immutable` promises SQLite
    // that nobody changes the file, so it needs no lock or shared-memory
    // file (a read-only folder) and ignores any write-ahead log.
    static std::unique_ptr<SqliteDatabase> OpenReadOnly(const std::filesystem::path& file,
                                                        bool immutable, std::string& error,
                                                        int* resultCode = nullptr);

    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs fixed SQL (no parameters). Returns the SQLite result code; on
    // failure `error` (when given) receives the message.
    int Exec(const char* sql, std::string* error = nullptr);
    // Runs a fixed query whose first row's first column is text; empty when
    // there is no row. The result code lands in `resultCode`.
    std::string QueryText(const char* sql, int& resultCode);

    void SetBusyTimeout(int milliseconds);
    std::string LastError() const;
    sqlite3* handle() const { return db_; }

  private:
    explicit SqliteDatabase(sqlite3* db) : db_(db) {}
    static std::unique_ptr<SqliteDatabase> OpenName(const std::string& name, int flags,
                                                    std::string& error, int* resultCode);
    sqlite3* db_;
};

}  // namespace rg
