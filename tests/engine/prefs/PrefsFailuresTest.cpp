// The store when things go wrong around it: a disk that fills up, two games
// on one data folder, a read-only folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/DataDirLock.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/SqliteDatabase.h"
#include "tests/engine/prefs/FailingVfs.h"
#include "tests/engine/prefs/TempDir.h"

namespace rg {
namespace {

// --- a disk that fills up ----------------------------------------------------

TEST(PrefsFailedWrites, ABatchThatFailsAnywhereStoresNoneOfIt) {
    test::TempDir dir;
    test::FailingVfs disk;
    const auto file = dir / PrefsStore::kFileName;
    auto store = PrefsStore::Open(file);
    ASSERT_TRUE(store->Commit(PrefsBatch().SetInt("Coins", 100).SetInt("Spent", 0)));
    // Enough keys for the commit to span several pages, so the disk can
    // fill between its frames.
    PrefsBatch purchase = PrefsBatch().SetInt("Coins", 40).SetInt("Spent", 60);
    for (int i = 0; i < 300; ++i) purchase.SetInt("Item" + std::to_string(i), i);
    purchase.SetInt("Gun", 2);
    int failures = 0;
    for (int writes = 0; writes < 40; ++writes) {
        test::FailingVfs::writesLeft =
            writes;  // the disk fills before, inside or after the commit's frames
        const bool stored = store->Commit(purchase);
        failures += !stored;
        test::FailingVfs::writesLeft = -1;
        auto fresh = PrefsStore::Open(file);
        for (auto* s : {store.get(), fresh.get()}) {
            EXPECT_EQ(s->GetInt("Coins"), stored ? 40 : 100) << writes;
            EXPECT_EQ(s->GetInt("Spent"), stored ? 60 : 0) << writes;
            EXPECT_EQ(s->HasKey("Gun"), stored) << writes;
            EXPECT_EQ(s->HasKey("Item0"), stored) << writes;
        }
        if (stored) {
            EXPECT_GT(failures, 2) << "the disk filled inside the commit too";
            return;
        }
    }
    ADD_FAILURE() << "the commit never went through";
}

TEST(PrefsFailedWrites, AFullDiskIsToldOnceUntilAWriteSucceedsAgain) {
    test::TempDir dir;
    test::FailingVfs disk;
    auto store = PrefsStore::Open(dir / PrefsStore::kFileName);
    EXPECT_EQ(store->TakeNotice(), PrefsStore::Notice::None);
    test::FailingVfs::writesLeft = 0;
    EXPECT_FALSE(store->SetInt("Coins", 1));
    EXPECT_FALSE(store->SetInt("Coins", 2));
    EXPECT_EQ(store->TakeNotice(), PrefsStore::Notice::WriteFailed);
    EXPECT_FALSE(store->SetInt("Coins", 3));
    EXPECT_EQ(store->TakeNotice(), PrefsStore::Notice::None) << "the same full disk";
    test::FailingVfs::writesLeft = -1;
    EXPECT_TRUE(store->SetInt("Coins", 4));
    test::FailingVfs::writesLeft = 0;
    EXPECT_FALSE(store->SetInt("Coins", 5));
    EXPECT_EQ(store->TakeNotice(), PrefsStore::Notice::WriteFailed) << "full again after a success";
    EXPECT_EQ(store->GetInt("Coins"), 4);
}

// A store the game writes to as it opens it (rows from before the row
// checksums get theirs, damaged rows are dropped) on a disk that is full:
// the saved values are used as read, the file is not taken for damaged and
// set aside for a fresh store; the work is done at a later start.
TEST(PrefsFailedWrites, AStoreToMendAtOpenOnAFullDiskIsUsedAsReadNotSetAside) {
    struct Case {
        const char* name;
        const char* sql;  // run on a sound store before the game opens it
    };
    const Case cases[] = {
        {"rows from before the checksums",
         "CREATE TABLE old (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
         "INSERT INTO old SELECT key, value FROM prefs; DROP TABLE prefs;"
         "ALTER TABLE old RENAME TO prefs;"},
        {"a damaged row", "UPDATE prefs SET checksum = 12345 WHERE key = 'Key7'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto file = dir / PrefsStore::kFileName;
        {
            auto store = PrefsStore::Open(file);
            ASSERT_TRUE(store->Commit(PrefsBatch().SetInt("PlayerCoins", 813).SetInt("Key7", 7)));
        }
        {
            std::string error;
            auto db = SqliteDatabase::Open(file, error);
            ASSERT_TRUE(db) << error;
            ASSERT_EQ(db->Exec(c.sql, &error), 0) << error;
        }
        test::FailingVfs disk;
        test::FailingVfs::writesLeft = 0;
        {
            auto store = PrefsStore::Open(file);
            EXPECT_TRUE(store->setAsidePath().empty()) << store->setAsidePath();
            EXPECT_EQ(store->path(), file) << "the player's own file, not one in memory";
            EXPECT_EQ(store->GetInt("PlayerCoins"), 813) << "the saved balance is used";
            EXPECT_FALSE(store->SetInt("PlayerCoins", 1)) << "the disk is still full";
        }
        test::FailingVfs::writesLeft = -1;
        auto later = PrefsStore::Open(file);
        EXPECT_EQ(later->path(), file);
        EXPECT_EQ(later->GetInt("PlayerCoins"), 813);
        EXPECT_TRUE(later->SetInt("PlayerCoins", 800));
    }
}

// --- one game per data folder ---------------------------------------------------

TEST(DataDirLock, ASecondHolderOfTheFolderIsRefusedUntilTheFirstLetsGo) {
    test::TempDir dir;
    {
        DataDirLock first(dir.path());
        EXPECT_EQ(first.state(), DataDirLock::State::Held);
        DataDirLock second(dir.path());
        EXPECT_EQ(second.state(), DataDirLock::State::HeldElsewhere);
    }
    DataDirLock again(dir.path());
    EXPECT_EQ(again.state(), DataDirLock::State::Held);
}

TEST(DataDirLock, TwoFirstStartsAtOnceNeverTakeEachOthersStoreForDamage) {
    // Each child opens the store of an empty folder and writes; whichever
    // made the file, the other must find a sound store, never damage.
    for (int round = 0; round < 10; ++round) {
        test::TempDir dir;
        const auto file = dir / PrefsStore::kFileName;
        pid_t children[2];
        for (pid_t& child : children) {
            child = fork();
            if (child == 0) {
                auto store = PrefsStore::Open(file);
                const bool sound = store->setAsidePath().empty() && !store->inMemory() &&
                                   store->SetInt("Coins", 5);
                _exit(sound ? 0 : 1);
            }
        }
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
    }
}

// --- a read-only store ------------------------------------------------------------

TEST(PrefsReadOnly, AReadOnlyStoreShowsTheSavedValuesAndRefusesChanges) {
    test::TempDir dir;
    const auto file = dir / PrefsStore::kFileName;
    PrefsStore::Open(file)->Commit(
        PrefsBatch().SetInt("PlayerCoins", 813).SetInt("PlayerLevel", 3));
    // Read as another user (root may write anywhere), from a folder and a
    // file nobody may write.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    std::filesystem::permissions(
        dir.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                        std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                        std::filesystem::perms::others_exec);
    const pid_t child = fork();
    if (child == 0) {
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        log::Capture capture;
        auto store = PrefsStore::Open(file);
        int code = 0;
        if (!store->readOnly())
            code = 11;
        else if (store->GetInt("PlayerCoins") != 813 || store->GetInt("PlayerLevel") != 3)
            code = 12;
        else if (store->SetInt("PlayerCoins", 900) || store->GetInt("PlayerCoins") != 813)
            code = 13;
        else if (store->TakeNotice() != PrefsStore::Notice::ReadOnly)
            code = 14;
        else if (!store->setAsidePath().empty())
            code = 15;
        else if (!capture.Contains("read-only"))
            code = 16;
        _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "10 no other user, 11 not read-only, 12 values lost, 13 a change kept, "
           "14 no notice, 15 taken for damage, 16 no warning";
    EXPECT_TRUE(std::filesystem::exists(file)) << "nothing was moved";
}

}  // namespace
}  // namespace rg
