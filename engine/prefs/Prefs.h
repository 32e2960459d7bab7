#pragma once
// The game's preferences: one process-wide store behind static calls, e.g.
//   rg::Prefs::SetInt("Coins", 120);
//   int coins = rg::Prefs::GetInt("Coins", 0);
// The app opens it at start-up in its data folder. Booleans are stored as 1
// and 0. Used before any Open(), it falls back to an in-memory store (with
// one warning) so that code under test never touches the player's files.
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

namespace rg {

class Prefs {
  public:
    // Opens "<dataDir>/prefs.sqlite3" (see PrefsStore::Open for damage).
    static void Open(const std::filesystem::path& dataDir);
    // Installs a store made elsewhere (tests: PrefsStore::OpenInMemory()).
    static void Use(std::unique_ptr<PrefsStore> store);
    static void Close();
    static bool IsOpen();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static bool SetInt(std::string_view key, int value);
    // Several changes as one transaction: all stored, or none (false).
    static bool Commit(const PrefsBatch& batch);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static bool SetBool(std::string_view key, bool value);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();

    static PrefsStore& Store();
};

}  // namespace rg
