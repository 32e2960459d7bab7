/*
 * Describes the battle's components to the type registry, so that authored scenes can fill their
 * fields and bind their controls by name. A chain ties a component name to a C++ type, then field
 * names to members and action names to methods or lambdas. The strings repeat the members'
 * spelling, odd or not, and authored data refers to them, so renaming a member must leave its
 * string as it is. RegisterBattleSceneTypes is the wider entry point: it runs the enemy, boss,
 * road and gun registrations, then the screens', then the menu's.
 */
#include "game/screens/ScreenTypes.h"

#include "engine/assets/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/anim/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/GameCon.h"
#include "game/battle/enemies/BossTypes.h"
#include "game/battle/enemies/EnemyTypes.h"
#include "game/battle/player/CoinsCon.h"
#include "game/battle/player/GunTypes.h"
#include "game/battle/player/RoadTypes.h"
#include "game/core/text/LocalText.h"
#include "game/menu/MenuTypes.h"
#include "game/screens/BattleBackKey.h"
#include "game/screens/BattleUI.h"
#include "game/screens/GameOverTeachUI.h"
#include "game/screens/GameOverUI.h"
#include "game/screens/PauseUI.h"
#include "game/screens/TeachUI.h"
#include "game/screens/TipNoBulletUI.h"

namespace rg::game {

void RegisterScreenTypes(TypeRegistry& reg) {
    // The battle controller's authored fields name the screens, so the
    // screens layer, which knows their types, describes it.
    RegisterComponent<GameCon>(reg, "GameCon")
        .Field("gameOverUI", &GameCon::gameOverUI)
        .Field("tipNoBulletUI", &GameCon::tipNoBulletUI)
        .Field("pauseUI", &GameCon::pauseUI);
    // The switches isEnbaleAiming, isEnableShot and isEnableHunDan are authored here but also
    // written by the tutorial, which turns aiming, shooting and the manual reload off and on as it
    // advances, so an authored value holds just until a sequence changes it.
    RegisterComponent<BattleUI>(reg, "BattleUI")
        .Field("coinsCon", &BattleUI::coinsCon)
        .Field("bloodImage", &BattleUI::bloodImage)
        .Field("bloodPercentText", &BattleUI::bloodPercentText)
        .Field("levelImage", &BattleUI::levelImage)
        .Field("curLvText", &BattleUI::curLvText)
        .Field("nextLvText", &BattleUI::nextLvText)
        .Field("lvEnemyNum", &BattleUI::lvEnemyNum)
        .Field("bulletText", &BattleUI::bulletText)
        .Field("huandanImage", &BattleUI::huandanImage)
        .Field("helpObj", &BattleUI::helpObj)
        .Field("isEnbaleAiming", &BattleUI::isEnbaleAiming)
        .Field("isEnableShot", &BattleUI::isEnableShot)
        .Field("isEnableHunDan", &BattleUI::isEnableHunDan)
        .Field("pauseObj", &BattleUI::pauseObj)
        .Field("amingSpeedTipKuai", &BattleUI::amingSpeedTipKuai)
        .Field("amingSpeedTipMan", &BattleUI::amingSpeedTipMan)
        .Field("continueObj", &BattleUI::continueObj)
        .Field("continueCancleBtn", &BattleUI::continueCancleBtn)
        .Field("continueProgress", &BattleUI::continueProgress)
        .Field("continueProgressText", &BattleUI::continueProgressText)
        .Field("continueWaitTime", &BattleUI::continueWaitTime)
        .Field("noDamageTip", &BattleUI::noDamageTip)
        .Field("redTip", &BattleUI::redTip)
        .Field("bossTip", &BattleUI::bossTip)
        .Field("airplaneTip", &BattleUI::airplaneTip)
        .Action("AmingRotationDown", &BattleUI::AmingRotationDown)
        .Action("AmingRotationUp", &BattleUI::AmingRotationUp)
        .Action("DragRotation", &BattleUI::DragRotation)
        .Action("ShotDown", &BattleUI::ShotDown)
        .Action("ShotUp", &BattleUI::ShotUp)
        .Action("OnClickHuanDanBtn", &BattleUI::OnClickHuanDanBtn)
        .Action("OnClickPause", &BattleUI::OnClickPause)
        .Action("OnAmingSpeed", &BattleUI::OnAmingSpeed)
        .Action("OnClickContinue", &BattleUI::OnClickContinue)
        .Action("OnClickCloseContinue", &BattleUI::OnClickCloseContinue);
    // Kept in a variable because the loop below adds more actions to the same registration after
    // the chain ends.
    auto teachUI = RegisterComponent<TeachUI>(reg, "TeachUI");
    // StartTeaching runs the Teaching3 sequence, so authored events can reach that sequence under
    // either name. The loop's lambdas hold the name by value; it points at a string literal, which
    // outlives the registration. Each name needs a matching branch in TeachUI::StartSequence: one
    // without it would start nothing, and the false result is dropped here.
    teachUI.Field("battleUI", &TeachUI::battleUI)
        .Field("uiCamera", &TeachUI::uiCamera)
        .Field("aimingObj", &TeachUI::aimingObj)
        .Field("animingImage", &TeachUI::animingImage)
        .Field("fireObj", &TeachUI::fireObj)
        .Field("playAimingImage", &TeachUI::playAimingImage)
        .Field("tipText", &TeachUI::tipText)
        .Field("fireObj2", &TeachUI::fireObj2)
        .Action("StartTeaching", &TeachUI::StartTeaching)
        .Action("HideTeaching", &TeachUI::HideTeaching);
    // The guided sequences are started by name from authored events.
    for (const char* sequence : {"Teaching", "Teaching2", "Teaching3"})
        teachUI.Action(sequence, [sequence](TeachUI& teach) { teach.StartSequence(sequence); });
    // The fields left out, such as vedioReward, isShowGameOver and lingQuStage, are run-time state
    // that the code sets itself as the level ends. The message handlers aren't actions either:
    // InitData attaches them to the event bus, so controls bind just the click methods.
    RegisterComponent<GameOverUI>(reg, "GameOverUI")
        .Field("levelText", &GameOverUI::levelText)
        .Field("levelFailText", &GameOverUI::levelFailText)
        .Field("bulletText", &GameOverUI::bulletText)
        .Field("coinsText", &GameOverUI::coinsText)
        .Field("coinsLevelText", &GameOverUI::coinsLevelText)
        .Field("vedioObj", &GameOverUI::vedioObj)
        .Field("vedioText", &GameOverUI::vedioText)
        .Field("winObj", &GameOverUI::winObj)
        .Field("failureObj", &GameOverUI::failureObj)
        .Field("tipNormal", &GameOverUI::tipNormal)
        .Field("tipFailure", &GameOverUI::tipFailure)
        .Action("OnClickLingQuCoin", &GameOverUI::OnClickLingQuCoin)
        .Action("OnClickVedio", &GameOverUI::OnClickVedio)
        .Action("OnClickNext", &GameOverUI::OnClickNext)
        .Action("OnClickReplay", &GameOverUI::OnClickReplay)
        .Action("OnClickHome", &GameOverUI::OnClickHome)
        .Action("OnClickRank", &GameOverUI::OnClickRank)
        .Action("OnClickShare", &GameOverUI::OnClickShare)
        .Action("OnClickEvalution", &GameOverUI::OnClickEvalution);
    // Fields without actions, since the class has no methods to bind.
    RegisterComponent<GameOverTeachUI>(reg, "GameOverTeachUI")
        .Field("teachObj", &GameOverTeachUI::teachObj)
        .Field("fingerObj", &GameOverTeachUI::fingerObj)
        .Field("tipObj", &GameOverTeachUI::tipObj)
        .Field("tipText", &GameOverTeachUI::tipText);
    // No fields: the panel works on its own object. ShowPause arrives through the event bus, so
    // just the two buttons are bound by name.
    RegisterComponent<PauseUI>(reg, "PauseUI")
        .Action("OnClickContinue", &PauseUI::OnClickContinue)
        .Action("OnClickMain", &PauseUI::OnClickMain);
    RegisterComponent<TipNoBulletUI>(reg, "TipNoBulletUI")
        .Field("tipBuy", &TipNoBulletUI::tipBuy)
        .Field("coinNum", &TipNoBulletUI::coinNum)
        .Action("OnClickBuy", &TipNoBulletUI::OnClickBuy)
        .Action("OnClickClose", &TipNoBulletUI::OnClickClose);
    // Registered by name alone, with no authored fields or actions.
    RegisterComponent<BattleBackKey>(reg, "BattleBackKey");
}

void RegisterBattleSceneTypes(TypeRegistry& reg) {
    RegisterEnemyTypes(reg);
    RegisterBossTypes(reg);
    RegisterRoadTypes(reg);
    RegisterGunTypes(reg);
    RegisterScreenTypes(reg);
    // The battle creates the shop panel, which the menu's types describe.
    RegisterMenuTypes(reg);
}

}  // namespace rg::game
