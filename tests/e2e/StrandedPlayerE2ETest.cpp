// A player left with neither bullets nor coins, with no rewarded video to
// be had (the services' test backend never loads one) and every daily gift
// taken: the autoplay bot, acting only through the garage's controls, still
// gets into a battle and plays on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PrefsStore.h"
#include "tests/e2e/AutoplayRun.h"

namespace {

namespace fs = std::filesystem;

TEST(StrandedPlayerE2E, NoBulletsNoCoinsAndNoVideoStillLeadIntoTheNextBattles) {
    const fs::path dir =
        fs::temp_directory_path() / ("rearguard-e2e-stranded-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        // A level-5 player past the garage tutorial who spent the last coin
        // and fired the last bullet.
        auto store = rg::PrefsStore::Open(dir / "data" / rg::PrefsStore::kFileName);
        store->SetInt("PlayerLevel", 5);
        store->SetInt("TeachingType", 4);
        store->SetInt("CheckInGiftNumber", 7);
        store->SetInt("Gun_Bullet_1", 0);
        store->SetInt("PlayerCoins", 0);
        for (const char* key : {"Gun_Damge_1", "Gun_HuanDan_1", "Gun_DanJia_1", "Gun_SheJi_1"})
            store->SetInt(key, 3);
    }
    const rg::test::AutoplayRun r = rg::test::RunGame(
        dir, "--services test --autoplay --bot thrifty --seed 1 --levels 2", false);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("total levels=2 "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("level=5 "), std::string::npos)
        << "the first battle is level 5: " << r.out;
    fs::remove_all(dir);
}

}  // namespace
