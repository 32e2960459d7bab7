/*
 * Builds the description of the garage scene that the type registry keeps, mapping text names to
 * C++ types and members. Two kinds of entry go in: records, which are plain groups of fields, and
 * components, which live on objects in the scene. After the types, the classes with bindable
 * operations register those, guarded by a static flag so that this half runs once per process
 * while the type half runs on every call. Each field name must stay equal to the name used in the
 * authored content, so renaming a member in C++ does not by itself call for a new string here.
 */
#include "game/menu/MenuTypes.h"

#include "engine/assets/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/player/CoinsCon.h"
#include "game/core/text/LocalText.h"
#include "game/menu/CheckInGift.h"
#include "game/menu/CheckInItem.h"
#include "game/menu/DotTip.h"
#include "game/menu/GarageCamera.h"
#include "game/menu/GiftCon.h"
#include "game/menu/GunCanvas.h"
#include "game/menu/GunItem.h"
#include "game/menu/GunModelScale.h"
#include "game/menu/MenuBackKey.h"
#include "game/menu/SettingUI.h"
#include "game/menu/ShopUI.h"
#include "game/menu/TeachUICon.h"
#include "game/menu/TeachingGiftUI.h"
#include "game/menu/TurntableGift.h"
#include "game/menu/UnLockGunTip.h"

namespace rg::game {

// Fills the registry it is given and keeps no reference to it. Calling it again with another
// registry describes the same types there, but does not register the actions a second time.
void RegisterMenuTypes(TypeRegistry& reg) {
    // Records come before the component registered after them that draws on the same part of the
    // screen. Keep a record ahead of its users when adding one.
    RegisterRecord<ParameterUI>(reg, "ParameterUI")
        .Field("LvText", &ParameterUI::LvText)
        .Field("ValueText", &ParameterUI::ValueText)
        .Field("LvValueText", &ParameterUI::LvValueText)
        .Field("coinText", &ParameterUI::coinText);
    RegisterRecord<ParamButtonUI>(reg, "ParamButtonUI")
        .Field("btn", &ParamButtonUI::btn)
        .Field("infoObj", &ParamButtonUI::infoObj)
        .Field("maxObj", &ParamButtonUI::maxObj)
        .Field("dot", &ParamButtonUI::dot);
    // The strings repeat the member names letter for letter, uneven spellings such as playBtn_GO
    // and playBtndot included. Tidying one of them would cut the link to content saved under the
    // old name.
    RegisterComponent<GunCanvas>(reg, "GunCanvas")
        .Field("gunName", &GunCanvas::gunName)
        .Field("damageUI", &GunCanvas::damageUI)
        .Field("huandanUI", &GunCanvas::huandanUI)
        .Field("danjiaUI", &GunCanvas::danjiaUI)
        .Field("shejiUI", &GunCanvas::shejiUI)
        .Field("damageBtn", &GunCanvas::damageBtn)
        .Field("huandanBtn", &GunCanvas::huandanBtn)
        .Field("danjiaBtn", &GunCanvas::danjiaBtn)
        .Field("shejiBtn", &GunCanvas::shejiBtn)
        .Field("addBulletBtn", &GunCanvas::addBulletBtn)
        .Field("bulletNumber", &GunCanvas::bulletNumber)
        .Field("bulletAddNumber", &GunCanvas::bulletAddNumber)
        .Field("bulletAddPrice", &GunCanvas::bulletAddPrice)
        .Field("levelText", &GunCanvas::levelText)
        .Field("coinsText", &GunCanvas::coinsText)
        .Field("settingUI", &GunCanvas::settingUI)
        .Field("modelRect", &GunCanvas::modelRect)
        .Field("modelInitPosx", &GunCanvas::modelInitPosx)
        .Field("gunModelDis", &GunCanvas::gunModelDis)
        .Field("playBtnObj", &GunCanvas::playBtnObj)
        .Field("playBtn_GO", &GunCanvas::playBtn_GO)
        .Field("playBtn_price", &GunCanvas::playBtn_price)
        .Field("playBtn_priceText", &GunCanvas::playBtn_priceText)
        .Field("playBtndot", &GunCanvas::playBtndot)
        .Field("unlockTipObj", &GunCanvas::unlockTipObj)
        .Field("unlockTipText", &GunCanvas::unlockTipText)
        .Field("unLockGunTip", &GunCanvas::unLockGunTip)
        .Field("levelInput", &GunCanvas::levelInput)
        .Field("adsButtonObj", &GunCanvas::adsButtonObj)
        .Field("tipCoins", &GunCanvas::tipCoins)
        .Field("adsCoinsText", &GunCanvas::adsCoinsText)
        .Field("teachingGiftUI", &GunCanvas::teachingGiftUI)
        .Field("noBulletTip", &GunCanvas::noBulletTip)
        .Field("noBulletTipFinger", &GunCanvas::noBulletTipFinger)
        .Field("fullLevelTip", &GunCanvas::fullLevelTip)
        .Field("developerPanel", &GunCanvas::developerPanel);
    // Registered without fields: the type can be named in content, but no value of it is filled in
    // through this table.
    RegisterComponent<GunModelScale>(reg, "GunModelScale");
    RegisterComponent<DotTip>(reg, "DotTip")
        .Field("selectColor", &DotTip::selectColor)
        .Field("dotImages", &DotTip::dotImages);
    RegisterComponent<UnLockGunTip>(reg, "UnLockGunTip")
        .Field("gunObj", &UnLockGunTip::gunObj)
        .Field("gunName", &UnLockGunTip::gunName)
        .Field("gunNameZh", &UnLockGunTip::gunNameZh)
        .Field("gunNameText", &UnLockGunTip::gunNameText)
        .Field("buttonText1", &UnLockGunTip::buttonText1)
        .Field("buttonText2", &UnLockGunTip::buttonText2);
    RegisterComponent<GunItem>(reg, "GunItem")
        .Field("gunID", &GunItem::gunID)
        .Field("lockObj", &GunItem::lockObj)
        .Field("selectObj", &GunItem::selectObj)
        .Field("unlockTextNum", &GunItem::unlockTextNum);
    // These two objects are the faces of one switch. SettingUI shows exactly one of them at a
    // time, so they should be separate objects and neither a parent of the other.
    RegisterComponent<SettingUI>(reg, "SettingUI")
        .Field("musicOn", &SettingUI::musicOn)
        .Field("musicOff", &SettingUI::musicOff);
    // Only the scene references are listed. The countdown, its flag and the current offer are
    // run-time values that ShopUI sets itself, so they stay out of the authored data.
    RegisterComponent<ShopUI>(reg, "ShopUI")
        .Field("tipCoins", &ShopUI::tipCoins)
        .Field("adsButton", &ShopUI::adsButton)
        .Field("noAdsTipObject", &ShopUI::noAdsTipObject)
        .Field("adsCoinText", &ShopUI::adsCoinText);
    RegisterComponent<TeachingGiftUI>(reg, "TeachingGiftUI");
    // The lesson stage is not a field here because TeachUICon reads it from the stored progress
    // when it starts. The suffixes pair each highlight with its bubble, teach3_2 with tip3_2 for
    // example, and the lesson code relies on that pairing.
    RegisterComponent<TeachUICon>(reg, "TeachUICon")
        .Field("teach1", &TeachUICon::teach1)
        .Field("teach2", &TeachUICon::teach2)
        .Field("teach3", &TeachUICon::teach3)
        .Field("teach3_1", &TeachUICon::teach3_1)
        .Field("teach3_2", &TeachUICon::teach3_2)
        .Field("teach3_3", &TeachUICon::teach3_3)
        .Field("tip1", &TeachUICon::tip1)
        .Field("tip2", &TeachUICon::tip2)
        .Field("tip2_1", &TeachUICon::tip2_1)
        .Field("tip3", &TeachUICon::tip3)
        .Field("tip3_1", &TeachUICon::tip3_1)
        .Field("tip3_2", &TeachUICon::tip3_2)
        .Field("tip3_3", &TeachUICon::tip3_3)
        .Field("finger", &TeachUICon::finger)
        .Field("tipGunMax", &TeachUICon::tipGunMax);
    RegisterComponent<GarageCamera>(reg, "GarageCamera");
    RegisterComponent<MenuBackKey>(reg, "MenuBackKey").Field("gunCanvas", &MenuBackKey::gunCanvas);
    RegisterComponent<CheckInItem>(reg, "CheckInItem")
        .Field("dayNumber", &CheckInItem::dayNumber)
        .Field("coinNumber", &CheckInItem::coinNumber)
        .Field("dayText", &CheckInItem::dayText)
        .Field("coinText", &CheckInItem::coinText)
        .Field("nowObj", &CheckInItem::nowObj)
        .Field("getObj", &CheckInItem::getObj)
        .Field("isGunGift", &CheckInItem::isGunGift)
        .Field("gunID", &CheckInItem::gunID)
        .Field("gunObj", &CheckInItem::gunObj)
        .Field("coinObj", &CheckInItem::coinObj);
    RegisterComponent<CheckInGift>(reg, "CheckInGift")
        .Field("checkInButton", &CheckInGift::checkInButton)
        .Field("checkInText", &CheckInGift::checkInText)
        .Field("checkedInText", &CheckInGift::checkedInText)
        .Field("closeButton", &CheckInGift::closeButton)
        .Field("unLockGunTip", &CheckInGift::unLockGunTip);
    // One sector of the prize wheel. When the wheel stops, its angle is compared with each
    // sector's angle, and a match also counts across the turn: with the wheel at 359 and a sector
    // at 0 the difference is 359, which is one degree the other way round. The matching sector
    // supplies the gun to lend, and its two names and image fill the prize tip.
    RegisterRecord<AngleID>(reg, "AngleID")
        .Field("gunID", &AngleID::gunID)
        .Field("angle", &AngleID::angle)
        .Field("percent", &AngleID::percent)
        .Field("name", &AngleID::name)
        .Field("nameZh", &AngleID::nameZh)
        .Field("image", &AngleID::image);
    // The order inside angleIDs matters where sectors overlap, because the search returns the
    // first match. Speeds and the spin state are left out, since the wheel sets them at run time.
    RegisterComponent<TurntableGift>(reg, "TurntableGift")
        .Field("coinsText", &TurntableGift::coinsText)
        .Field("turnTran", &TurntableGift::turnTran)
        .Field("angleIDs", &TurntableGift::angleIDs)
        .Field("buttonCoin", &TurntableGift::buttonCoin)
        .Field("gunTip", &TurntableGift::gunTip)
        .Field("tipGunName", &TurntableGift::tipGunName)
        .Field("tipGunImage", &TurntableGift::tipGunImage)
        .Field("freeButton", &TurntableGift::freeButton)
        .Field("coinButton", &TurntableGift::coinButton)
        .Field("adsButton", &TurntableGift::adsButton);
    // The wheel looks this component up when a spin ends, to store its record together with the
    // prize.
    RegisterComponent<GiftCon>(reg, "GiftCon")
        .Field("checkInButton", &GiftCon::checkInButton)
        .Field("turnTableDot", &GiftCon::turnTableDot)
        .Field("checkInDot", &GiftCon::checkInDot)
        .Field("checkInGift", &GiftCon::checkInGift)
        .Field("turntableGift", &GiftCon::turntableGift);

    // RegisterActions takes no registry, so what it records does not belong to the one passed in,
    // and repeating it for a second registry is avoided. The flag is a plain bool: calls have to
    // come from one thread at a time.
    static bool actionsRegistered = false;
    if (!actionsRegistered) {
        // Set before the calls, so a nested call of this function would skip the block instead of
        // running it twice.
        actionsRegistered = true;
        // A class with operations for scene controls needs its own line here besides its type
        // entry above. TeachUICon has none because it advances on bus messages, not on clicks
        // bound to it.
        GunCanvas::RegisterActions();
        GunItem::RegisterActions();
        UnLockGunTip::RegisterActions();
        SettingUI::RegisterActions();
        ShopUI::RegisterActions();
        TeachingGiftUI::RegisterActions();
        CheckInGift::RegisterActions();
        TurntableGift::RegisterActions();
        GiftCon::RegisterActions();
    }
}

}  // namespace rg::game
