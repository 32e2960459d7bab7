/*
 * Checks that saved integers can be read back from the live store and again from a second store
 * opened on the same file. The file-backed tests close the first store by ending its scope, or
 * with Prefs::Close(), so the later reads must come from disk. Fallback arguments differ from the
 * stored values wherever a missing key could otherwise pass for a saved one. The last two tests go
 * through the static Prefs facade, whose open store outlives a single call and so has to be closed
 * explicitly.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/TempDir.h"

namespace rg {
namespace {

// Each test gets its own fixture object and so an empty folder. Stores are locals of the test
// body, so they are destroyed before dir_ removes the folder under them.
class PrefsStoreTest : public ::testing::Test {
  protected:
    std::filesystem::path File() const { return dir_ / PrefsStore::kFileName; }
    std::unique_ptr<PrefsStore> OpenStore() { return PrefsStore::Open(File()); }
    test::TempDir dir_;
};

TEST_F(PrefsStoreTest, MissingKeysReadAsTheDefault) {
    auto store = OpenStore();
    EXPECT_FALSE(store->inMemory());
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_EQ(store->GetInt("Coins"), 0);
    EXPECT_EQ(store->GetInt("Coins", 42), 42);
    EXPECT_EQ(store->GetInt("Coins", -7), -7);
    // Nothing was written, so opening alone must have created the file.
    EXPECT_TRUE(std::filesystem::exists(File()));
}

TEST_F(PrefsStoreTest, WriteOverwriteAndDeleteAreSeenAtOnceAndAfterReopen) {
    {
        auto store = OpenStore();
        ASSERT_TRUE(store->SetInt("Coins", 100));
        ASSERT_TRUE(store->SetInt("Coins", 250));  // overwrite
        ASSERT_TRUE(store->SetInt("Level", 3));
        ASSERT_TRUE(store->SetInt("Gone", 9));
        ASSERT_TRUE(store->DeleteKey("Gone"));
        // Deleting a key that was never stored counts as success.
        ASSERT_TRUE(store->DeleteKey("NeverThere"));
        EXPECT_EQ(store->GetInt("Coins", -1), 250);
        EXPECT_EQ(store->GetInt("Level", -1), 3);
        EXPECT_FALSE(store->HasKey("Gone"));
        EXPECT_EQ(store->GetInt("Gone", -1), -1);
        // Coins and Level remain: the overwrite added no second entry, and Gone was removed.
        EXPECT_EQ(store->size(), 2u);
    }
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("Coins", -1), 250);
    EXPECT_EQ(reopened->GetInt("Level", -1), 3);
    EXPECT_FALSE(reopened->HasKey("Gone"));
    EXPECT_EQ(reopened->size(), 2u);
    EXPECT_TRUE(reopened->setAsidePath().empty());
}

TEST_F(PrefsStoreTest, DeleteAllEmptiesTheStoreForGood) {
    {
        auto store = OpenStore();
        for (int i = 0; i < 20; ++i) ASSERT_TRUE(store->SetInt("Key" + std::to_string(i), i));
        ASSERT_TRUE(store->DeleteAll());
        EXPECT_EQ(store->size(), 0u);
        EXPECT_FALSE(store->HasKey("Key5"));
        ASSERT_TRUE(store->SetInt("After", 1));  // the store keeps working
    }
    auto reopened = OpenStore();
    // Only After is left; a count of 21 would mean the 20 deleted keys came back from the file.
    EXPECT_EQ(reopened->size(), 1u);
    EXPECT_EQ(reopened->GetInt("After"), 1);
    EXPECT_FALSE(reopened->HasKey("Key5"));
}

// Keys are data, never SQL: quotes, SQL fragments, non-ASCII, empty and
// embedded NUL all round-trip through the file unchanged and stay distinct.
TEST_F(PrefsStoreTest, UnusualKeysAndExtremeValuesRoundTrip) {
    // The explicit length 10 keeps the bytes after the NUL. Without it that key would shrink to
    // "nul", collide with the next entry, and leave 9 keys instead of 10.
    const std::vector<std::pair<std::string, int>> cases = {
        {"", 1},
        {"'; DROP TABLE prefs; --", 2},
        {"Robert'); DELETE FROM prefs WHERE ('1'='1", 3},
        {"\"quoted\"", 4},
        {"金币", 5},
        {std::string("nul\0inside", 10), 6},
        {"nul", 7},
        {std::string(5000, 'k'), 8},
        {"IntMin", INT_MIN},
        {"IntMax", INT_MAX},
    };
    {
        auto store = OpenStore();
        for (const auto& [key, value] : cases) ASSERT_TRUE(store->SetInt(key, value));
    }
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->size(), cases.size());
    for (const auto& [key, value] : cases) EXPECT_EQ(reopened->GetInt(key, -99), value) << key;
}

TEST_F(PrefsStoreTest, InMemoryStoreBehavesAlikeButKeepsNoFile) {
    auto store = PrefsStore::OpenInMemory();
    EXPECT_TRUE(store->inMemory());
    EXPECT_TRUE(store->SetInt("A", 5));
    EXPECT_EQ(store->GetInt("A"), 5);
    EXPECT_TRUE(store->DeleteKey("A"));
    EXPECT_FALSE(store->HasKey("A"));
}

TEST_F(PrefsStoreTest, FacadeStoresBooleansAsOneAndZero) {
    Prefs::Open(dir_.path());
    ASSERT_TRUE(Prefs::IsOpen());
    Prefs::SetBool("IsMusicOn", true);
    Prefs::SetBool("IsSoundOn", false);
    // The fallback -1 tells a stored 0 from a missing key, which a fallback of 0 would hide.
    EXPECT_EQ(Prefs::GetInt("IsMusicOn", -1), 1);
    EXPECT_EQ(Prefs::GetInt("IsSoundOn", -1), 0);
    EXPECT_TRUE(Prefs::GetBool("Missing", true));
    Prefs::SetInt("Coins", 30);
    Prefs::Close();

    Prefs::Open(dir_.path());
    EXPECT_TRUE(Prefs::GetBool("IsMusicOn"));
    // The fallback is true, so false can only come from the saved 0.
    EXPECT_FALSE(Prefs::GetBool("IsSoundOn", true));
    EXPECT_EQ(Prefs::GetInt("Coins"), 30);
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("Coins"));
    Prefs::Close();
    EXPECT_FALSE(Prefs::IsOpen());
}

TEST_F(PrefsStoreTest, FacadeUsedBeforeOpenFallsBackToMemoryWithAWarning) {
    // Drops any store still open in the facade, so that the SetInt below is the first use without
    // one.
    Prefs::Close();
    log::Capture capture;
    Prefs::SetInt("Early", 3);
    EXPECT_EQ(Prefs::GetInt("Early"), 3);
    EXPECT_TRUE(Prefs::Store().inMemory());
    EXPECT_TRUE(capture.Contains("used before the store was opened"));
    // Closes the fallback store so that Early does not carry over into a later test.
    Prefs::Close();
}

}  // namespace
}  // namespace rg
