/*
 * Puts static calls in front of one shared PrefsStore, held by a function-local static that starts
 * out null. Open, Use and Close replace or drop that store, while reads and writes reach it
 * through Store(), which fills an empty slot with an in-memory one.
 */
#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"

namespace rg {

namespace {
std::unique_ptr<PrefsStore>& Current() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}
}  // namespace

void Prefs::Open(const std::filesystem::path& dataDir) {
    Current().reset();  // close the old file before a new one may reuse its path
    Current() = PrefsStore::Open(dataDir / PrefsStore::kFileName);
    log::Info("prefs: {} keys from '{}'", Current()->size(),
              Current()->inMemory() ? std::string("memory") : Current()->path().string());
}

void Prefs::Use(std::unique_ptr<PrefsStore> store) { Current() = std::move(store); }

void Prefs::Close() { Current().reset(); }

bool Prefs::IsOpen() { return Current() != nullptr; }

// The fallback stays installed, so the next call does not warn again, IsOpen() turns true, and a
// later Open() discards the values it held.
PrefsStore& Prefs::Store() {
    auto& store = Current();
    if (!store) {
        log::Warn("prefs: used before the store was opened; keeping values in memory");
        store = PrefsStore::OpenInMemory();
    }
    return *store;
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}

bool Prefs::SetInt(std::string_view key, int value) { return Store().SetInt(key, value); }

bool Prefs::Commit(const PrefsBatch& batch) { return Store().Commit(batch); }

// Any non-zero integer reads as true, so a key stored by SetInt as 5 gives true here.
bool Prefs::GetBool(std::string_view key, bool defaultValue) {
    return Store().GetInt(key, defaultValue ? 1 : 0) != 0;
}

bool Prefs::SetBool(std::string_view key, bool value) { return Store().SetInt(key, value ? 1 : 0); }

bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }

bool Prefs::DeleteKey(std::string_view key) { return Store().DeleteKey(key); }

bool Prefs::DeleteAll() { return Store().DeleteAll(); }

}  // namespace rg
