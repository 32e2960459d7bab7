#pragma once
// The garage's tutorial layer. A new player is led in stages that survive
// restarts ("TeachingType"): 1 press the large button to start the first
// battle, 2 (back from it) buy bullets, 3 upgrade each of the four gun
// parameters once, 4 done. Separately, in the visit after the first loss of
// level 3 with gun 1, a one-time lesson gives 600 coins and points at the
// parameters of the gun that are not yet at their maximum, until a step
// costs more than the coins (the shop opens instead). Each step shows a
// spotlight over the control to press, a tip bubble and the finger; steps
// advance on the garage's messages. At start it tells the daily check-in
// whether a lesson is on screen.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"

namespace rg::ui {
class RectTransform;
class Text;
}  // namespace rg::ui

namespace rg::game {

class TeachUICon : public Component {
  public:
    static constexpr const char* kTeachingType = "TeachingType";
    static constexpr const char* kTeachingCoins = "TeachingCoins";
    static constexpr const char* kTeachingGunMax = "Teaching_GunMax";
    static constexpr const char* kTeachingGunMaxCoins = "TeachingGunMaxCoins";
    static constexpr int kBulletStageCoins = 300;
    static constexpr int kGunMaxCoins = 600;
    static constexpr const char* kGunMaxTipChinese =
        "赠送您600金币\n把武器升级到满级\n帮助你打败BOSS";
    static constexpr const char* kGunMaxTipEnglish =
        "THIS IS 600 COINS\nUPGRADE YOUR WEAPONS TO FULL LEVEL.";

    // --- scene ----------------------------------------------------------
    Ref<ui::RectTransform> teach1;
    Ref<ui::RectTransform> teach2;
    Ref<ui::RectTransform> teach3;
    Ref<ui::RectTransform> teach3_1;
    Ref<ui::RectTransform> teach3_2;
    Ref<ui::RectTransform> teach3_3;
    Ref<GameObject> tip1;
    Ref<GameObject> tip2;
    Ref<GameObject> tip2_1;
    Ref<GameObject> tip3;
    Ref<GameObject> tip3_1;
    Ref<GameObject> tip3_2;
    Ref<GameObject> tip3_3;
    Ref<ui::RectTransform> finger;
    Ref<ui::Text> tipGunMax;

    // --- run time -------------------------------------------------------
    int teachType = 1;
    bool isTeachingGunMax = false;

    // Picks the full-upgrade lesson's next step from the selected gun's flags.
    void CheckGunMax();

    void OnCreate() override;
    void Start() override;

  private:
    Coroutine StartSequence();
    static void ShowRect(ui::RectTransform* rect, bool shown);
    // Shows the finger; one finger serves every step, and the spotlight of
    // the step's highlight `at` (when it has one) moves it onto its target.
    void ShowFinger(ui::RectTransform* at);
    void HideFinger();
    void ShowGunMaxTip(bool shown);

    // Message handlers.
    void OnTeachPlay();
    void OnTeachBuyBullet();
    void OnTeachUpgradePower();
    void OnTeachUpgradeSpeed();
    void OnTeachUpgradeBullet();
    void OnTeachUpgradeReload();
    void OnShowShop();
};

}  // namespace rg::game
