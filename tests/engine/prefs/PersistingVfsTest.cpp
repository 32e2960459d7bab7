// The browser's store: every sync of a commit also saves the data folder
// (to IndexedDB in the browser). Here the "browser's storage" is a second
// folder that takes a copy of the data folder at each save, as IndexedDB
// takes the in-memory files, and a save can be made to fail (a full quota,
// a storage error).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/web/PersistingVfs.h"
#include "tests/engine/prefs/TempDir.h"

namespace rg {
namespace {

namespace fs = std::filesystem;

struct BrowserStorage {
    static inline fs::path dataDir;
    static inline fs::path saved;  // what the browser keeps
    static inline bool savesWork = true;
    static inline int saves = 0;

    static bool Save() {
        if (dataDir.empty()) return true;  // another test's store
        if (!savesWork) return false;
        ++saves;
        fs::remove_all(saved);
        fs::create_directories(saved);
        for (const auto& e : fs::directory_iterator(dataDir))
            fs::copy_file(e.path(), saved / e.path().filename());
        return true;
    }
    // What the next start of the page reads: the saved folder, as a fresh copy.
    static std::unique_ptr<PrefsStore> OpenWhatWasSaved(const fs::path& into) {
        fs::remove_all(into);
        fs::create_directories(into);
        for (const auto& e : fs::directory_iterator(saved))
            fs::copy_file(e.path(), into / e.path().filename());
        return PrefsStore::Open(into / PrefsStore::kFileName);
    }
};

class PersistingVfsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(InstallPersistingVfs(&BrowserStorage::Save));
        BrowserStorage::dataDir = dir / "data";
        BrowserStorage::saved = dir / "saved";
        BrowserStorage::savesWork = true;
        BrowserStorage::saves = 0;
        fs::create_directories(BrowserStorage::dataDir);
    }
    void TearDown() override {
        // The wrapper stays installed for the process; without a folder it
        // saves nothing and always succeeds.
        BrowserStorage::dataDir.clear();
    }
    test::TempDir dir;
};

TEST_F(PersistingVfsTest, EveryCommitIsSavedBeforeItReturns) {
    auto store = PrefsStore::Open(BrowserStorage::dataDir / PrefsStore::kFileName);
    ASSERT_TRUE(store->Commit(PrefsBatch().SetInt("PlayerCoins", 100)));
    EXPECT_GT(BrowserStorage::saves, 0);
    EXPECT_EQ(BrowserStorage::OpenWhatWasSaved(dir / "next")->GetInt("PlayerCoins"), 100);
}

// A save the browser refused is a commit that failed: the game keeps the old
// values and tells the player, and the next start finds the old values too,
// also after the store was closed (its last checkpoint saved again).
TEST_F(PersistingVfsTest, ACommitTheBrowserFailedToSaveIsReportedAndKeepsNothing) {
    auto store = PrefsStore::Open(BrowserStorage::dataDir / PrefsStore::kFileName);
    ASSERT_TRUE(store->Commit(PrefsBatch().SetInt("PlayerCoins", 100)));
    ASSERT_EQ(store->TakeNotice(), PrefsStore::Notice::None);

    BrowserStorage::savesWork = false;
    const PrefsBatch purchase =
        PrefsBatch().SetInt("PlayerCoins", 40).SetInt("PlayerConsumeCoins", 60).SetInt("Gun_2", 1);
    EXPECT_FALSE(store->Commit(purchase));
    EXPECT_EQ(store->GetInt("PlayerCoins"), 100);
    EXPECT_FALSE(store->HasKey("Gun_2"));
    EXPECT_EQ(store->TakeNotice(), PrefsStore::Notice::WriteFailed);
    EXPECT_EQ(BrowserStorage::OpenWhatWasSaved(dir / "next")->GetInt("PlayerCoins"), 100);

    BrowserStorage::savesWork = true;
    store.reset();  // the game ends: the store checkpoints and saves once more
    auto next = BrowserStorage::OpenWhatWasSaved(dir / "next");
    EXPECT_EQ(next->GetInt("PlayerCoins"), 100) << "the refused purchase came back";
    EXPECT_FALSE(next->HasKey("Gun_2"));
    EXPECT_TRUE(next->droppedKeys().empty());
}

// Once the browser saves again, the same purchase goes through whole.
TEST_F(PersistingVfsTest, APurchaseTriedAgainAfterARefusedSaveIsStoredWhole) {
    auto store = PrefsStore::Open(BrowserStorage::dataDir / PrefsStore::kFileName);
    ASSERT_TRUE(store->Commit(PrefsBatch().SetInt("PlayerCoins", 100)));
    const PrefsBatch purchase =
        PrefsBatch().SetInt("PlayerCoins", 40).SetInt("PlayerConsumeCoins", 60).SetInt("Gun_2", 1);
    BrowserStorage::savesWork = false;
    ASSERT_FALSE(store->Commit(purchase));
    BrowserStorage::savesWork = true;
    EXPECT_TRUE(store->Commit(purchase));
    EXPECT_EQ(store->GetInt("PlayerCoins"), 40);
    auto next = BrowserStorage::OpenWhatWasSaved(dir / "next");
    EXPECT_EQ(next->GetInt("PlayerCoins"), 40);
    EXPECT_EQ(next->GetInt("PlayerConsumeCoins"), 60);
    EXPECT_EQ(next->GetInt("Gun_2"), 1);
}

}  // namespace
}  // namespace rg
