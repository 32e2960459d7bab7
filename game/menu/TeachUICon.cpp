/*
 * Drives two lessons over the garage screen, which share the same highlights, bubbles and finger.
 * The staged lesson follows teachType, which is stored at each change of stage; the full-upgrade
 * lesson follows isTeachingGunMax, which lasts only for this visit. StartSequence decides once
 * what to show and pays the coins that go with it, then reports whether a lesson is on. After that
 * the bus handlers move things along: each treats the two lessons in separate checks, the staged
 * one advancing per action and the other asking CheckGunMax for its next step.
 */
#include "game/menu/TeachUICon.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/effects/TargetHole.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/global/OrbGlobal.h"
#include "game/core/progress/GameData.h"
#include "game/menu/MenuCommon.h"
#include "game/services/OrbAnalysis.h"

namespace rg::game {

namespace {

// Asks the game's own language setting first and falls back to the device language when OrbGlobal
// does not exist.
bool IsChinese() {
    if (OrbGlobal* global = OrbGlobal::Instance()) return global->IsChinese();
    return DeviceLanguage::IsChinese(DeviceLanguage::Current());
}

}  // namespace

// Subscribes ahead of the start sequence, which waits a frame before it shows anything.
void TeachUICon::OnCreate() {
    OrbEvents& bus = OrbEvents::Instance();
    bus.AddAction(GameConfig::M_TEACH_PLAY, this, &TeachUICon::OnTeachPlay);
    bus.AddAction(GameConfig::M_TEACH_BUYBULLET, this, &TeachUICon::OnTeachBuyBullet);
    bus.AddAction(GameConfig::M_TEACH_UPGRADE_POWER, this, &TeachUICon::OnTeachUpgradePower);
    bus.AddAction(GameConfig::M_TEACH_UPGRADE_SPEED, this, &TeachUICon::OnTeachUpgradeSpeed);
    bus.AddAction(GameConfig::M_TEACH_UPGRADE_BULLET, this, &TeachUICon::OnTeachUpgradeBullet);
    bus.AddAction(GameConfig::M_TEACH_UPGRADE_RELOAD, this, &TeachUICon::OnTeachUpgradeReload);
    bus.AddAction(GameConfig::M_SHOW_SHOP, this, &TeachUICon::OnShowShop);
}

void TeachUICon::Start() { StartCoroutine(StartSequence()); }

void TeachUICon::ShowRect(ui::RectTransform* rect, bool shown) {
    if (rect) rect->gameObject().SetActive(shown);
}

// Does nothing without a finger. A null highlight, or one without a TargetHole2, still shows the
// finger, at the place where it was last put.
void TeachUICon::ShowFinger(ui::RectTransform* at) {
    if (!finger) return;
    // The highlight's spotlight places itself and the finger over its
    // target; asked again here so the finger is right from the frame it shows.
    if (at) {
        if (auto* hole = at->gameObject().GetComponent<TargetHole2>()) hole->UpdatePosition();
    }
    finger->gameObject().SetActive(true);
}

void TeachUICon::HideFinger() { ShowRect(finger.get(), false); }

void TeachUICon::ShowGunMaxTip(bool shown) {
    if (tipGunMax) tipGunMax->gameObject().SetActive(shown);
}

Coroutine TeachUICon::StartSequence() {
    // The garage has shown its selected gun (and written the gun's maximum
    // flags) by the end of the first frame.
    co_await Wait::EndOfFrame();
    // Becomes true in either lesson. Stages 3 and 4 draw nothing in this sequence and leave it
    // false unless the full-upgrade lesson starts.
    bool inLesson = false;
    teachType = GameData::Instance().StoredInRange(kTeachingType, 1, 1, 4);
    if (teachType == 1) {
        ShowRect(teach1.get(), true);
        menu::SetShown(tip1.get(), true);
        // The highlight has its layout by the next frame; the finger follows it.
        co_await Wait::EndOfFrame();
        ShowFinger(teach1.get());
        if (auto* analysis = OrbAnalysis::Instance()) analysis->EventTutorialBegin();
        inLesson = true;
    } else if (teachType == 2) {
        ShowRect(teach2.get(), true);
        menu::SetShown(tip2.get(), true);
        ShowFinger(teach2.get());
        // The marker defaults to true, meaning the coins are still owed. Stage 2 can be entered on
        // several visits until bullets are bought, and the marker keeps the 300 coins to a single
        // payment.
        if (Prefs::GetBool(kTeachingCoins, true)) {
            // The coins and the marker that they were given: one commit.
            GameData::Instance().AddCoins(kBulletStageCoins, true,
                                          PrefsBatch().SetBool(kTeachingCoins, false));
        }
        if (auto* analysis = OrbAnalysis::Instance()) analysis->EventTutorialEnd();
        inLesson = true;
    }

    GameData& data = GameData::Instance();
    // With all four parameters at their maximum there is nothing to teach, so the lesson and its
    // coins are held back and the marker stays unset.
    const bool anyNotMax = !data.IsCurGunPowerMax() || !data.IsCurGunSpeedMax() ||
                           !data.IsCurGunBulletMax() || !data.IsCurGunReloadMax();
    // Needs exactly one recorded loss of level 3: with 0 or 2 the lesson is not given.
    if (Prefs::GetBool(kTeachingGunMax, true) && data.Level3FailureNumber() == 1 &&
        data.GunID() == 1 && anyNotMax) {
        isTeachingGunMax = true;
        // At least one parameter is below its maximum here, so this lands on an upgrade step and
        // not on the bullet step.
        CheckGunMax();
        // The lesson's marker and its coins with theirs: one commit, so a
        // crash cannot mark the lesson given and leave its coins unpaid.
        PrefsBatch given = PrefsBatch().SetBool(kTeachingGunMax, false);
        // The coins have a marker of their own. If they were already paid, only the lesson's
        // marker is written.
        if (Prefs::GetBool(kTeachingGunMaxCoins, true)) {
            data.AddCoins(kGunMaxCoins, true,
                          std::move(given.SetBool(kTeachingGunMaxCoins, false)));
        } else {
            data.Commit(given);
        }
        menu::EventCustom("Teaching_GunMax");
        if (tipGunMax) tipGunMax->text = IsChinese() ? kGunMaxTipChinese : kGunMaxTipEnglish;
        ShowGunMaxTip(true);
        inLesson = true;
    }
    // Sent on every start, with false as well, and only after both lessons were considered, so the
    // receiver gets one final answer.
    OrbEvents::Instance().PostEvent(GameConfig::M_TEACH_INTEACHING, inLesson);
}

// Clears every upgrade highlight and bubble, then shows the first parameter not yet at its
// maximum, in the order power, speed, bullet, reload. With power and speed full and bullet not,
// teach3_2 and tip3_2 appear. It can be called again after any upgrade because it starts from a
// clean screen.
void TeachUICon::CheckGunMax() {
    for (ui::RectTransform* t : {teach3.get(), teach3_1.get(), teach3_2.get(), teach3_3.get()})
        ShowRect(t, false);
    for (GameObject* t : {tip3.get(), tip3_1.get(), tip3_2.get(), tip3_3.get()})
        menu::SetShown(t, false);
    HideFinger();

    const GameData& data = GameData::Instance();
    const struct {
        bool isMax;
        ui::RectTransform* teach;
        GameObject* tip;
    } steps[] = {{data.IsCurGunPowerMax(), teach3.get(), tip3.get()},
                 {data.IsCurGunSpeedMax(), teach3_1.get(), tip3_1.get()},
                 {data.IsCurGunBulletMax(), teach3_2.get(), tip3_2.get()},
                 {data.IsCurGunReloadMax(), teach3_3.get(), tip3_3.get()}};
    // The array order is the teaching order, and each row must keep its flag, highlight and bubble
    // together.
    for (const auto& s : steps) {
        if (s.isMax) continue;
        ShowRect(s.teach, true);
        menu::SetShown(s.tip, true);
        ShowFinger(s.teach);
        return;
    }
    log::Info("枪的四项参数都已升到满级");
    ShowGunMaxTip(false);
    if (data.IsCurGunMaxBullets()) return;  // the lesson is over
    // All four are full but bullets are missing, so the last step reuses the stage 2 highlight
    // with a bubble of its own, tip2_1.
    ShowRect(teach2.get(), true);
    menu::SetShown(tip2_1.get(), true);
    ShowFinger(teach2.get());
}

// Listens to the same message that opens the shop, so any opening of the shop during the lesson
// ends it. The stored marker was written at the start, so the lesson does not return on a later
// visit.
void TeachUICon::OnShowShop() {
    // The lesson's spotlight leaves only its one control to press. When the
    // coins do not pay for it (the garage opens the shop instead) the lesson
    // ends: with no video to earn coins the garage would otherwise stay
    // covered, START included, for the whole visit.
    if (!isTeachingGunMax) return;
    // Cleared so that later upgrade messages no longer reach CheckGunMax and bring the spotlight
    // back.
    isTeachingGunMax = false;
    for (ui::RectTransform* t :
         {teach2.get(), teach3.get(), teach3_1.get(), teach3_2.get(), teach3_3.get()})
        ShowRect(t, false);
    for (GameObject* t : {tip2_1.get(), tip3.get(), tip3_1.get(), tip3_2.get(), tip3_3.get()})
        menu::SetShown(t, false);
    HideFinger();
    ShowGunMaxTip(false);
    log::Info("menu: the full-upgrade lesson ends, its next step costs more than the coins");
}

// Stores stage 2 but shows nothing for it: its highlight and coins come when the garage next runs
// StartSequence.
void TeachUICon::OnTeachPlay() {
    if (teachType != 1) return;
    ShowRect(teach1.get(), false);
    menu::SetShown(tip1.get(), false);
    HideFinger();
    Prefs::SetInt(kTeachingType, 2);
    teachType = 2;
}

// Stage 2 moves straight on to the first upgrade step in the same visit, unlike stage 1.
void TeachUICon::OnTeachBuyBullet() {
    if (teachType == 2) {
        ShowRect(teach2.get(), false);
        menu::SetShown(tip2.get(), false);
        Prefs::SetInt(kTeachingType, 3);
        teachType = 3;
        ShowRect(teach3.get(), true);
        menu::SetShown(tip3.get(), true);
        // The finger stays on: it moves on to the damage upgrade.
        if (finger && finger->gameObject().activeSelf()) ShowFinger(teach3.get());
    }
    // In this lesson one purchase may not be enough: the highlight stays until the gun holds its
    // maximum of bullets.
    if (isTeachingGunMax && GameData::Instance().IsCurGunMaxBullets()) {
        ShowRect(teach2.get(), false);
        menu::SetShown(tip2_1.get(), false);
        HideFinger();
    }
}

// In stage 3 one upgrade is enough to move on, whatever level it reached. In the full-upgrade
// lesson the step changes only when power is full, so the garage must have updated the gun's flags
// before it posts this message.
void TeachUICon::OnTeachUpgradePower() {
    if (teachType == 3) {
        ShowRect(teach3.get(), false);
        menu::SetShown(tip3.get(), false);
        ShowRect(teach3_1.get(), true);
        menu::SetShown(tip3_1.get(), true);
        if (finger && finger->gameObject().activeSelf()) ShowFinger(teach3_1.get());
    }
    if (isTeachingGunMax && GameData::Instance().IsCurGunPowerMax()) CheckGunMax();
}

// The check is on the stage alone, not on which highlight is showing. Progress within stage 3 is
// not stored, only the stage itself.
void TeachUICon::OnTeachUpgradeSpeed() {
    if (teachType == 3) {
        ShowRect(teach3_1.get(), false);
        menu::SetShown(tip3_1.get(), false);
        ShowRect(teach3_2.get(), true);
        menu::SetShown(tip3_2.get(), true);
        // A finger that is hidden stays hidden; only a visible one moves on to the next control.
        if (finger && finger->gameObject().activeSelf()) ShowFinger(teach3_2.get());
    }
    if (isTeachingGunMax && GameData::Instance().IsCurGunSpeedMax()) CheckGunMax();
}

// Hands over from the third upgrade to the last, reload.
void TeachUICon::OnTeachUpgradeBullet() {
    if (teachType == 3) {
        ShowRect(teach3_2.get(), false);
        menu::SetShown(tip3_2.get(), false);
        ShowRect(teach3_3.get(), true);
        menu::SetShown(tip3_3.get(), true);
        if (finger && finger->gameObject().activeSelf()) ShowFinger(teach3_3.get());
    }
    if (isTeachingGunMax && GameData::Instance().IsCurGunBulletMax()) CheckGunMax();
}

// The fourth upgrade closes the staged lesson. Storing 4 makes the stage checks in all handlers
// fail from now on, in this visit and in later ones.
void TeachUICon::OnTeachUpgradeReload() {
    if (teachType == 3) {
        ShowRect(teach3_3.get(), false);
        menu::SetShown(tip3_3.get(), false);
        HideFinger();
        Prefs::SetInt(kTeachingType, 4);
        teachType = 4;
    }
    // If reload was the last parameter to fill, CheckGunMax finds no upgrade left and goes on to
    // the bullet step or ends.
    if (isTeachingGunMax && GameData::Instance().IsCurGunReloadMax()) CheckGunMax();
}

}  // namespace rg::game
