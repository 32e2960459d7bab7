/*
 * Pins the names of messages and sound clips as exact strings, along with the size of each list,
 * so that a renamed, duplicated or added entry shows up as a failure.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/core/config/GameConfig.h"

namespace rg::game {
namespace {

TEST(GameConfig, MessageNamesAreUniqueAndPrefixed) {
    const auto names = GameConfig::AllMessages();
    EXPECT_EQ(names.size(), 58u);
    // A set drops duplicates, so equal sizes mean that no two messages share a name.
    std::set<std::string_view> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size());
    for (auto n : names) EXPECT_EQ(n.substr(0, 2), "M_") << n;
    EXPECT_STREQ(GameConfig::M_BOSS_LAST_BULLET_BEGIN, "M_BOSS_LAST_BULLET_BEGIN");
    // The spelling is pinned as it stands.
    EXPECT_STREQ(GameConfig::M_SECLECT_GUN, "M_SECLECT_GUN");
}

TEST(GameConfig, ClipNamesWithSuffixes) {
    struct Case {
        const char* member;
        const char* expected;
    } cases[] = {
        {GameConfig::EffectBtn, "EffectBtn1"},
        {GameConfig::E_Coin, "E_Coins1"},
        {GameConfig::Effect_Car_Collision, "Effect_Car_Collision1"},
        {GameConfig::BGM, "BGM_1"},
        {GameConfig::Effect_airplane, "Effect_airplane"},
        {GameConfig::Effect_TankPao, "Effect_TankPao"},
    };
    // Compares characters, not pointers; several clip values differ from their member names.
    for (const auto& c : cases) EXPECT_STREQ(c.member, c.expected);
    EXPECT_EQ(GameConfig::AllEffects().size(), 18u);
}

}  // namespace
}  // namespace rg::game
