// A damaged store file is moved aside untouched, one warning is logged, and
// a fresh, empty store takes its place; old and new data never mix.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/SqliteDatabase.h"
#include "tests/engine/prefs/TempDir.h"

namespace rg {
namespace {

namespace fs = std::filesystem;

// Writes a healthy store with enough keys to span several pages.
void WriteHealthyStore(const fs::path& file) {
    // Leaves 401 keys: Key0 to Key399 and Coins. The store closes as the function returns, so the
    // damage that follows hits a file nobody has open.
    auto store = PrefsStore::Open(file);
    for (int i = 0; i < 400; ++i) store->SetInt("Key" + std::to_string(i), i);
    store->SetInt("Coins", 5);
}

// A store as a crash leaves it: its recent writes still in the WAL beside
// it (copied while the writer has it open), one commit per key.
void WriteStoreKeepingItsWal(const fs::path& file, int keys = 40) {
    const fs::path live = file.parent_path() / "live" / PrefsStore::kFileName;
    auto store = PrefsStore::Open(live);
    for (int i = 0; i < keys; ++i) store->SetInt("Key" + std::to_string(i), i);
    // Both copies are taken while the store is still open, because closing the last connection
    // would move the WAL's content into the main file and delete the WAL.
    fs::copy_file(live, file);
    fs::copy_file(live.string() + "-wal", file.string() + "-wal");
}

std::string RandomBytes(size_t count) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(1234);
    std::string bytes(count, '\0');
    for (char& b : bytes) b = static_cast<char>(rng());
    return bytes;
}

void Truncate(const fs::path& file, double fraction) {
    fs::resize_file(file, static_cast<uintmax_t>(fs::file_size(file) * fraction));
}

struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> damage;
    // An empty text matches any warning, for cases where the wording is not pinned down.
    const char* reason;  // part of the warning
};

// Test listings show the case, not the struct's bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
    if (*c.reason) *os << " (warning mentions \"" << c.reason << "\")";
}

class PrefsDamageTest : public ::testing::TestWithParam<DamageCase> {};

// Damages the file, opens the store over it, checks the warning, the moved file and the fresh
// store, then opens the store again to see that the trouble is over.
TEST_P(PrefsDamageTest, DamagedFileIsSetAsideAndAFreshStoreWorks) {
    test::TempDir dir;
    const fs::path file = dir / PrefsStore::kFileName;
    GetParam().damage(file);
    // Recorded before the open, which moves the file away. One case puts a directory at this path,
    // and that has no bytes to compare.
    const bool wasFile = fs::is_regular_file(file);
    const std::string before = wasFile ? test::ReadFile(file) : "";

    // Starts after the damage is done, so lines logged while building the file are not counted.
    log::Capture capture;
    {
        auto store = PrefsStore::Open(file);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_NE(capture.lines()[0].find("moved it to"), std::string::npos) << capture.lines()[0];
        EXPECT_NE(capture.lines()[0].find(GetParam().reason), std::string::npos)
            << capture.lines()[0];

        const fs::path aside = store->setAsidePath();
        EXPECT_EQ(aside.parent_path(), file.parent_path());
        // rfind with position 0 matches only at the start, so this asks whether the name begins
        // with the prefix.
        EXPECT_EQ(aside.filename().string().rfind("prefs.sqlite3.damaged-", 0), 0u) << aside;
        ASSERT_TRUE(fs::exists(aside));
        if (wasFile) {
            // Comparing inside EXPECT_TRUE keeps thousands of raw bytes out of the output on a
            // failure.
            EXPECT_TRUE(test::ReadFile(aside) == before) << "the damaged file was altered";
        }

        EXPECT_FALSE(store->inMemory());
        EXPECT_EQ(store->size(), 0u);
        EXPECT_FALSE(store->HasKey("Coins"));
        // 77 differs from the 5 that the healthy store held, so the later read can't mistake an
        // old value for the new one.
        ASSERT_TRUE(store->SetInt("Coins", 77));
    }
    capture.Clear();
    // The first store has been closed by the end of the block. This open has to be silent and find
    // one key, which shows that the fresh store reached the disk.
    auto reopened = PrefsStore::Open(file);
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_TRUE(reopened->setAsidePath().empty());
    EXPECT_EQ(reopened->GetInt("Coins"), 77);
    EXPECT_EQ(reopened->size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsDamageTest,
    ::testing::Values(
        DamageCase{"GarbageBytes", [](const fs::path& f) { test::WriteFile(f, RandomBytes(8192)); },
                   "not a database"},
        DamageCase{"PlainText", [](const fs::path& f) { test::WriteFile(f, "coins=5\nlevel=3\n"); },
                   "not a database"},
        DamageCase{"TruncatedInsideHeader",
                   [](const fs::path& f) {
                       WriteHealthyStore(f);
                       // An SQLite header is 100 bytes long, so 50 bytes end in the middle of it.
                       fs::resize_file(f, 50);
                   },
                   "cut short"},
        DamageCase{"TruncatedToHalf",
                   [](const fs::path& f) {
                       WriteHealthyStore(f);
                       Truncate(f, 0.5);
                   },
                   "malformed"},
        DamageCase{"ScribbledPage",
                   [](const fs::path& f) {
                       WriteHealthyStore(f);
                       std::string bytes = test::ReadFile(f);
                       // Makes sure that the range overwritten below lies inside the file.
                       ASSERT_GT(bytes.size(), 3 * 4096u);
                       const std::string junk = RandomBytes(600);
                       // With 4096-byte pages, page 2 covers offsets 4096 to 8191. The junk fills
                       // 4104 to 4703, and replacing equal lengths leaves the file size unchanged,
                       // so the length gives no hint of the damage.
                       bytes.replace(4096 + 8, junk.size(), junk);  // inside page 2
                       test::WriteFile(f, bytes);
                   },
                   ""},
        DamageCase{"AnotherProgramsDatabase",
                   [](const fs::path& f) {
                       std::string error;
                       auto db = SqliteDatabase::Open(f, error);
                       ASSERT_TRUE(db) << error;
                       // A sound SQLite file with a foreign table: the store has to refuse it for
                       // what it contains, not because SQLite can't read it.
                       db->Exec("CREATE TABLE scores (name TEXT, score INTEGER)");
                       db->Exec("INSERT INTO scores VALUES ('ann', 10)");
                   },
                   "not a preferences store"},
        DamageCase{"EmptyMainFileBesideAWal",
                   [](const fs::path& f) {
                       WriteStoreKeepingItsWal(f);
                       // On its own an empty file is a valid new database to SQLite. The WAL
                       // beside it shows that there was data, so it has to count as damage.
                       fs::resize_file(f, 0);
                   },
                   "empty main file beside a write-ahead log"},
        DamageCase{"MainFileCutShortBesideAWal",
                   [](const fs::path& f) {
                       WriteStoreKeepingItsWal(f);
                       // 1000 bytes is less than one 4096-byte page, so the last page is left
                       // incomplete.
                       fs::resize_file(f, fs::file_size(f) - 1000);
                   },
                   "cut short beside a write-ahead log"},
        DamageCase{"DirectoryInTheWay",
                   [](const fs::path& f) { fs::create_directories(f / "inner"); },
                   "not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsDamage, DamageTwiceInOneSecondKeepsBothCopies) {
    test::TempDir dir;
    const fs::path file = dir / PrefsStore::kFileName;
    test::WriteFile(file, "first");
    // The temporary store is closed at the end of this statement, so the next line can overwrite
    // the fresh file it made.
    const fs::path first = PrefsStore::Open(file)->setAsidePath();
    test::WriteFile(file, "second");
    const fs::path second = PrefsStore::Open(file)->setAsidePath();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // The two moves follow at once, so the names have to differ even where the clock reads the
    // same.
    EXPECT_NE(first, second);
    EXPECT_EQ(test::ReadFile(first), "first");
    EXPECT_EQ(test::ReadFile(second), "second");
}

TEST(PrefsDamage, StaleWalBesideAHealthyStoreIsNotDamage) {
    test::TempDir dir;
    const fs::path file = dir / PrefsStore::kFileName;
    WriteHealthyStore(file);
    // Random bytes don't form a valid WAL header, so SQLite ignores the log and the main file's
    // 401 keys are complete without it.
    test::WriteFile(file.string() + "-wal", RandomBytes(5000));
    log::Capture capture;
    auto store = PrefsStore::Open(file);
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_TRUE(store->setAsidePath().empty());
    EXPECT_EQ(store->GetInt("Coins"), 5);
    EXPECT_EQ(store->size(), 401u);
}

TEST(PrefsDamage, WalOfADamagedStoreMovesWithIt) {
    test::TempDir dir;
    const fs::path file = dir / PrefsStore::kFileName;
    test::WriteFile(file, RandomBytes(4096));
    test::WriteFile(file.string() + "-wal", "old log");
    auto store = PrefsStore::Open(file);
    ASSERT_FALSE(store->setAsidePath().empty());
    // The log takes the moved file's name plus "-wal", which keeps the pair together and stops the
    // old log from being applied to the fresh store.
    EXPECT_EQ(test::ReadFile(store->setAsidePath().string() + "-wal"), "old log");
    EXPECT_EQ(store->size(), 0u);
}

TEST(PrefsDamage, UnusableFolderFallsBackToMemoryWithAnError) {
    test::TempDir dir;
    test::WriteFile(dir / "blocker", "a file where the folder should be");
    log::Capture capture;
    // The parent of this path is a plain file, so no folder can be made there, whatever rights the
    // test runs with.
    auto store = PrefsStore::Open(dir / "blocker" / PrefsStore::kFileName);
    EXPECT_TRUE(store->inMemory());
    EXPECT_TRUE(store->setAsidePath().empty());
    EXPECT_TRUE(capture.Contains("will not be kept"))
        << (capture.lines().empty() ? "" : capture.lines()[0]);
    EXPECT_TRUE(store->SetInt("Coins", 3));
    EXPECT_EQ(store->GetInt("Coins"), 3);
    EXPECT_EQ(test::ReadFile(dir / "blocker"), "a file where the folder should be");
}

TEST(PrefsDamage, DamagedWalIsCopiedAsideAndWhatItHoldsBeforeTheDamageIsUsed) {
    test::TempDir dir;
    const fs::path file = dir / PrefsStore::kFileName;
    WriteStoreKeepingItsWal(file);
    const fs::path wal = file.string() + "-wal";
    std::string log = test::ReadFile(wal);
    // A WAL has a 32-byte header, then frames of a 24-byte header and one page, here 4120 bytes
    // each.
    const size_t frame = 24 + 4096;
    ASSERT_GT(log.size(), 32 + 20 * frame);
    // Ten whole frames are skipped: 32 + 41200 + 24 + 100 = 41356. WAL checksums build on the
    // frames before them, so reading stops at the 11th frame and the later commits are lost too.
    // Of the 40 keys, some but not all survive.
    log[32 + 10 * frame + 24 + 100] ^= 0x10;  // one bit of the 11th frame's page
    test::WriteFile(wal, log);

    log::Capture capture;
    auto store = PrefsStore::Open(file);
    EXPECT_TRUE(capture.Contains("fails its checksum"))
        << (capture.lines().empty() ? "" : capture.lines()[0]);
    ASSERT_FALSE(store->setAsidePath().empty());
    EXPECT_EQ(test::ReadFile(store->setAsidePath().string() + "-wal"), log)
        << "the damaged log is kept as found";
    EXPECT_GT(store->size(), 0u) << "the commits before the damage are used";
    EXPECT_LT(store->size(), 40u);
    // Taking the notice also clears it, so the second call returns None.
    EXPECT_EQ(store->TakeNotice(), PrefsStore::Notice::Damaged);
    EXPECT_EQ(store->TakeNotice(), PrefsStore::Notice::None) << "told once";
}

// Rows damaged inside a sound file: the file's integrity check passes, so
// only the row checksums see it.
struct RowDamageCase {
    const char* name;
    // Runs on a raw connection, past the store's code, so the store has no chance to update the
    // checksum to match.
    const char* sql;
};

void PrintTo(const RowDamageCase& c, std::ostream* os) { *os << c.name; }

class PrefsRowDamageTest : public ::testing::TestWithParam<RowDamageCase> {};

TEST_P(PrefsRowDamageTest, DamagedRowIsDroppedAndTheRestKeptWithACopy) {
    test::TempDir dir;
    const fs::path file = dir / PrefsStore::kFileName;
    WriteHealthyStore(file);
    {
        std::string error;
        auto db = SqliteDatabase::Open(file, error);
        ASSERT_TRUE(db) << error;
        // Exec returns 0 on success. The raw connection closes with this block, before the store
        // opens the file.
        ASSERT_EQ(db->Exec(GetParam().sql, &error), 0) << error;
    }
    log::Capture capture;
    {
        auto store = PrefsStore::Open(file);
        EXPECT_TRUE(capture.Contains("'Coins'")) << "the warning names the key";
        EXPECT_FALSE(store->HasKey("Coins"));
        EXPECT_EQ(store->GetInt("Key7"), 7);
        // 401 keys less the dropped Coins.
        EXPECT_EQ(store->size(), 400u);
        EXPECT_EQ(store->droppedKeys(), std::vector<std::string>{"Coins"});
        EXPECT_EQ(store->TakeNotice(), PrefsStore::Notice::Damaged);
        ASSERT_FALSE(store->setAsidePath().empty());
        // Opening the copy reports the same dropped key, which shows that it was taken before the
        // row was removed from the store.
        auto copy =
            PrefsStore::Open(store->setAsidePath());  // the copy still holds the damaged row
        EXPECT_EQ(copy->droppedKeys(), std::vector<std::string>{"Coins"});
    }
    capture.Clear();
    // A silent second open shows that the bad row was deleted from the file, not just skipped in
    // memory.
    auto reopened = PrefsStore::Open(file);
    // The text after << is evaluated only when the check fails, so lines()[0] is read only if a
    // line exists.
    EXPECT_TRUE(capture.lines().empty()) << capture.lines()[0];
    EXPECT_EQ(reopened->size(), 400u);
}

// Coins holds 5. The first case makes it 5 | 4096 = 4101 under the old checksum, the second stores
// 1099511627776, too big for a 32-bit int, and the third leaves the value alone and changes only
// the checksum.
INSTANTIATE_TEST_SUITE_P(
    Rows, PrefsRowDamageTest,
    ::testing::Values(RowDamageCase{"FlippedBitOfAValue",
                                    "UPDATE prefs SET value = value | 4096 WHERE key = 'Coins'"},
                      RowDamageCase{
                          "ValueOutsideInt",
                          "UPDATE prefs SET value = 1 << 40, checksum = 0 WHERE key = 'Coins'"},
                      RowDamageCase{"ChecksumScribbled",
                                    "UPDATE prefs SET checksum = 12345 WHERE key = 'Coins'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsDamage, StoreFromBeforeRowChecksumsUpgradesInPlace) {
    test::TempDir dir;
    const fs::path file = dir / PrefsStore::kFileName;
    {
        // The layout every save had before rows carried a checksum.
        std::string error;
        auto db = SqliteDatabase::Open(file, error);
        ASSERT_TRUE(db) << error;
        db->Exec("PRAGMA journal_mode = WAL");
        // Two columns and no checksum: the store has to add the column itself and keep both rows.
        ASSERT_EQ(
            db->Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
                     "WITHOUT ROWID, STRICT; PRAGMA application_id = 1380405318;"
                     "INSERT INTO prefs VALUES ('PlayerCoins', 813), ('PlayerLevel', 3);",
                     &error),
            0)
            << error;
    }
    log::Capture capture;
    {
        auto store = PrefsStore::Open(file);
        // An old layout is not damage, so the upgrade must not log anything.
        EXPECT_TRUE(capture.lines().empty()) << capture.lines()[0];
        EXPECT_EQ(store->GetInt("PlayerCoins"), 813);
        EXPECT_EQ(store->GetInt("PlayerLevel"), 3);
        EXPECT_TRUE(store->SetInt("PlayerCoins", 800));
    }
    std::string error;
    auto db = SqliteDatabase::Open(file, error);
    int rc = 0;
    // PlayerLevel was not written after the upgrade, so a count of 0 shows that the upgrade itself
    // gave existing rows their checksums.
    EXPECT_EQ(db->QueryText("SELECT count(*) FROM prefs WHERE checksum IS NULL", rc), "0");
    // Closes the raw connection before the store opens the same file.
    db.reset();
    auto reopened = PrefsStore::Open(file);
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(reopened->GetInt("PlayerCoins"), 800);
    EXPECT_EQ(reopened->GetInt("PlayerLevel"), 3);
}

}  // namespace
}  // namespace rg
