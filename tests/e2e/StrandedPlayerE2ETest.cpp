// Players the garage could strand, with no rewarded video to be had (the
// services' test backend never loads one) and every daily gift taken: the
// autoplay bot, acting only through the garage's controls, still gets into
// the next battles.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "tests/e2e/AutoplayRun.h"
#include "tests/support/CaseNames.h"

namespace {

namespace fs = std::filesystem;

struct StrandedCase {
    const char* what;
    int level;
    int upgrades;  // the level of each of gun 1's four parameters
    std::vector<std::pair<const char*, int>> store;
};
void PrintTo(const StrandedCase& c, std::ostream* os) { *os << c.what; }

class StrandedPlayerE2E : public ::testing::TestWithParam<StrandedCase> {};

TEST_P(StrandedPlayerE2E, StillGetsIntoTheNextBattles) {
    const StrandedCase& c = GetParam();
    const fs::path dir =
        fs::temp_directory_path() / ("rearguard-e2e-stranded-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        // Past the garage tutorial, every daily gift taken.
        auto store = rg::PrefsStore::Open(dir / "data" / rg::PrefsStore::kFileName);
        store->SetInt("PlayerLevel", c.level);
        store->SetInt("TeachingType", 4);
        store->SetInt("CheckInGiftNumber", 7);
        for (const char* key : {"Gun_Damge_1", "Gun_HuanDan_1", "Gun_DanJia_1", "Gun_SheJi_1"})
            store->SetInt(key, c.upgrades);
        for (const auto& [key, value] : c.store) store->SetInt(key, value);
    }
    const rg::test::AutoplayRun r = rg::test::RunGame(
        dir, "--services test --autoplay --bot thrifty --seed 1 --levels 2", false);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("total levels=2 "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("level=" + std::to_string(c.level) + " "), std::string::npos)
        << "the first battle is at the stored level: " << r.out;
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, StrandedPlayerE2E,
    ::testing::Values(
        // Spent the last coin and fired the last bullet.
        StrandedCase{"no bullets and no coins", 5, 3, {{"Gun_Bullet_1", 0}, {"PlayerCoins", 0}}},
        // Back from the first loss of level 3: the full-upgrade lesson's 600
        // coins do not pay for gun 1's remaining upgrades.
        StrandedCase{"the full-upgrade lesson it cannot pay for",
                     3,
                     2,
                     {{"Level3Failure", 1}, {"PlayerCoins", 50}}}),
    rg::test::NameByWhat());

}  // namespace
