#pragma once
// The gun garage, main screen of the main scene. A carousel of gun models
// that the player swipes through; the selected gun's name, its four
// upgradable parameters (damage, reload time, magazine size, fire interval)
// with level, value, step and price; its bullet stock with a refill; the
// coins and level; one large button that starts the battle, buys the gun or
// tells at which level the gun comes. It also offers free coins for a video,
// opens the shop and the settings, gives gun 2 away after level 5 and hosts
// the developer panel (shown only in developer runs).
//
// Its parts live in files of their own: GunCanvasCarousel.cpp (the models
// and their glide), GunCanvasPurchases.cpp (everything bought with coins or
// a video), GunCanvasDeveloperPanel.cpp and GunCanvasBackKey.cpp; the
// parameter display and start-up stay in GunCanvas.cpp.
//
// All money and levels live in GameData; every value and price follows from
// the gun's GunParameter. Only an unlocked gun is stored as the player's gun.
#include <any>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/guns/GunParameter.h"
#include "game/core/progress/GameData.h"

namespace rg::ui {
class Button;
class InputField;
class RectTransform;
class Text;
}  // namespace rg::ui

namespace rg::game {

class CoinsCon;
class LocalText;
class SettingUI;
class ShopUI;
class TeachingGiftUI;
class UnLockGunTip;

// The texts of one parameter panel.
struct ParameterUI {
    Ref<ui::Text> LvText;       // "LV.{0}/{1}"
    Ref<ui::Text> ValueText;    // current value
    Ref<ui::Text> LvValueText;  // change per level
    Ref<ui::Text> coinText;     // price of the next level
};

// The controls of one upgrade (or refill) button.
struct ParamButtonUI {
    Ref<ui::Button> btn;
    Ref<GameObject> infoObj;  // price and step, while upgradable
    Ref<GameObject> maxObj;   // at the maximum
    Ref<GameObject> dot;      // the next step is affordable
};

class GunCanvas : public Component {
  public:
    // Free coins offered for a video: [kAdsCoinsMin, kAdsCoinsEnd).
    static constexpr int kAdsCoinsMin = 888;
    static constexpr int kAdsCoinsEnd = 999;
    static constexpr float kDragFactor = 5;    // strip units per pointer pixel
    static constexpr float kSwipePixels = 5;   // a release farther than this turns the page
    static constexpr float kGlideLerp = 0.2f;  // share of the way per frame
    static constexpr float kGlideArrive = 3;   // units from the target
    static constexpr int kCoinsTestAmount = 99999;

    // --- scene ----------------------------------------------------------
    Ref<ui::Text> gunName;
    ParameterUI damageUI, huandanUI, danjiaUI, shejiUI;
    ParamButtonUI damageBtn, huandanBtn, danjiaBtn, shejiBtn, addBulletBtn;
    Ref<ui::Text> bulletNumber;
    Ref<ui::Text> bulletAddNumber;
    Ref<ui::Text> bulletAddPrice;
    Ref<LocalText> levelText;
    Ref<ui::Text> coinsText;
    Ref<SettingUI> settingUI;
    Ref<ui::RectTransform> modelRect;
    float modelInitPosx = -250;
    float gunModelDis = 1500;
    Ref<GameObject> playBtnObj;
    Ref<GameObject> playBtn_GO;
    Ref<GameObject> playBtn_price;
    Ref<ui::Text> playBtn_priceText;
    Ref<GameObject> playBtndot;
    Ref<GameObject> unlockTipObj;
    Ref<LocalText> unlockTipText;
    Ref<UnLockGunTip> unLockGunTip;
    Ref<ui::InputField> levelInput;
    Ref<GameObject> adsButtonObj;
    Ref<CoinsCon> tipCoins;
    Ref<ui::Text> adsCoinsText;
    Ref<TeachingGiftUI> teachingGiftUI;
    Ref<GameObject> noBulletTip;
    Ref<GameObject> noBulletTipFinger;
    Ref<ui::RectTransform> fullLevelTip;
    Ref<GameObject> developerPanel;

    // --- run time -------------------------------------------------------
    // Every gun of the carousel by id, in the order the models were found.
    std::vector<Ref<GunParameter>> dic_gunParas;
    bool isModelMove = false;
    int selectGunID = 1;
    int adsCoinsNumber = 0;
    int curGunBulletNum = 0;
    Ref<ShopUI> shopUI;  // ShopUI::Create() at start

    GunParameter* FindGun(int gunId) const;
    GunParameter* SelectedGun() const { return FindGun(selectGunID); }

    // Controls.
    void OnClickStartGame();
    void OnClickUpDamage();
    void OnClickUpHuanDan();
    void OnClickUpDanJia();
    void OnClickUpSheJi();
    void OnClickAddZiDan();
    void OnClickShop();
    void OnClickSet();
    void OnClickAdsReward();
    void OnClickHideNoBulletTip();
    void DragModelBegin(ui::PointerEventData& data);
    void DragModel(ui::PointerEventData& data);
    void DragModelEnd(ui::PointerEventData& data);
    // The developer panel (GunCanvasDeveloperPanel.cpp).
    void OnClickClearData();
    void OnClickSetLevel();
    void OnClickCoinsTest();

    void ShowUI();
    void HideUI();
    void ShowShopUI();
    void ShowNoBulletTip();
    void EnableParaButton(bool isEnable);
    void UpdateCurrentGun();
    void UpdateDamgeParameter();
    void UpdateHuanDanParameter();
    void UpdateDanJiaParameter();
    void UpdateSheJiParameter();
    void UpdateBullet();
    void UpdateParameterDots();
    void ClickItemGun(const std::any& data);
    Coroutine MoveModel();

    // The back key (GunCanvasBackKey.cpp): closes the topmost open panel;
    // true when one was open.
    bool CloseTopPanel();

    void OnCreate() override;
    void Start() override;
    void OnEnable() override;

  private:
    // Everything that differs between the four parameters. A view lives for
    // one call; its pointers lead into this canvas and the selected gun.
    struct ParamView {
        const GPara* para = nullptr;
        ParameterUI* ui = nullptr;
        ParamButtonUI* btn = nullptr;
        std::string valueText;
        std::string stepText;
        int price = 0;
        bool* flag = nullptr;
        const char* analytics = "";
        const char* teachMessage = "";
    };
    ParamView ViewOf(GunStat p, int lv);
    const GPara* ParaOf(GunStat p) const;
    void UpdateParameter(GunStat p);

    // Purchases (GunCanvasPurchases.cpp).
    enum class Sale { Bought, TooFewCoins, Failed };
    // Pays `price` and stores `item` in one commit; too few coins open the shop.
    Sale Buy(int price, PrefsBatch item);
    void UpgradeParameter(GunStat p);
    // The refill the bullet panel offers for `gun` at its stored stock and
    // the player's coins.
    BulletOffer RefillOffer(const GunParameter& gun) const;
    void GiveWonGun();
    bool IsTrialGun(int gunId) const;
    void ShowAdsCoins();
    void ShowLevel();

    // Carousel (GunCanvasCarousel.cpp).
    void SelectAndGlide(int gunId);
    void StartGlide();
    // Turns a gun template's copy into a model to look at, centred on its
    // middle.
    void ShowAsModel(GunParameter& gun);

    // Message handlers.
    void OnUpdateCoin();
    void OnTeachChangeGun(const std::any& data);
    void OnAdsRewardLoaded();
    void OnAdmobCloseReward();
    void OnTeachGiftPackage();
    void OnTurntableUseGun(const std::any& data);

    CoroutineId glide_ = 0;
};

}  // namespace rg::game
