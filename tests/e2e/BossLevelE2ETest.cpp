// Level 3 played headless by the autoplay bot with gun 1 fully upgraded and
// a full stock: the seven regular enemies, then the boss, worn down to its
// last bullet, the slow-motion shot followed to its end, and the win.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "tests/e2e/AutoplayRun.h"

namespace {

namespace fs = std::filesystem;

using rg::test::AutoplayRun;
using rg::test::CountMessages;

AutoplayRun PlayLevelThree(int seed) {
    const fs::path dir = fs::temp_directory_path() / ("rearguard-e2e-boss-" + std::to_string(seed) +
                                                      "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        // The progress store as the garage leaves it after every upgrade of
        // gun 1 and a few bullet refills.
        auto store = rg::PrefsStore::Open(dir / "data" / rg::PrefsStore::kFileName);
        for (const char* key : {"Gun_Damge_1", "Gun_HuanDan_1", "Gun_DanJia_1", "Gun_SheJi_1"})
            store->SetInt(key, 10);
        store->SetInt("Gun_Bullet_1", 400);
    }
    return rg::test::PlayAutoplayBattle(dir, 3, seed);
}

// Index of the first message `msg` at or after `from`, or -1.
int Find(const AutoplayRun& r, const std::string& msg, int from = 0) {
    for (int i = from; i < int(r.trace.size()); ++i) {
        if (r.trace[size_t(i)].value("msg", "") == msg) return i;
    }
    return -1;
}

TEST(BossLevelE2E, AutoplayWinsLevelThreeThroughTheLastBullet) {
    for (int seed : {3, 8}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const AutoplayRun r = PlayLevelThree(seed);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_NE(r.out.find("level=3 result=won"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("kills=8/8"), std::string::npos) << r.out;

        const int tip = Find(r, "M_SHOW_BOSSTIP");
        const int boss = Find(r, "M_BOSS_IS_BOSS_TIME");
        ASSERT_GE(tip, 0);
        ASSERT_GT(boss, tip) << "the warning comes before the boss";
        const double tipTime = r.trace[size_t(tip)]["time"],
                     bossTime = r.trace[size_t(boss)]["time"];
        EXPECT_NEAR(bossTime - tipTime, 2.0, 0.05) << "the boss arrives 2 s after its warning";
        EXPECT_GE(Find(r, "M_ADD_MISSLE", boss), 0) << "the boss attacks";

        const int begin = Find(r, "M_BOSS_LAST_BULLET_BEGIN", boss);
        ASSERT_GE(begin, 0);
        const int camera = Find(r, "M_CAMERA_FOLLOW_BULLET", boss);
        EXPECT_GE(camera, 0);
        const int end = Find(r, "M_BOSS_LAST_BULLET_END", begin);
        ASSERT_GT(end, begin);
        EXPECT_EQ(CountMessages(r, "M_BOSS_LAST_BULLET_BEGIN"), 1);
        EXPECT_EQ(CountMessages(r, "M_BOSS_LAST_BULLET_END"), 1);
        // Slow motion: the shot's game time runs at a fifth of real time.
        const auto& b = r.trace[size_t(begin)];
        const auto& e = r.trace[size_t(end)];
        const double game = e["time"].get<double>() - b["time"].get<double>();
        const double real = e["realtime"].get<double>() - b["realtime"].get<double>();
        EXPECT_GT(real, 1.0);
        EXPECT_NEAR(real / game, 5.0, 0.6);

        const int over = Find(r, "M_UI_GAME_OVER");
        ASSERT_GE(over, 0);
        EXPECT_GE(over, end) << "the level ends only with the last bullet";
        EXPECT_TRUE(r.trace[size_t(over)]["payload"].get<bool>());
    }
}

}  // namespace
