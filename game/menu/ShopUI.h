#pragma once
// The shop panel, created hidden from "Shop/ShopUI" by every scene that may
// need it (garage and battle) and opened by M_SHOW_SHOP. It offers free
// coins for a rewarded video: the offer is a fresh random amount at each
// opening and at each newly loaded video, the button is white while a video
// is ready and grey otherwise (it stays clickable: a click without a video
// shows the no-video tip). The video starts 0.2 s of real time after the
// click, so the delay also runs out while the battle is paused.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace rg::ui {
class Button;
class Text;
}  // namespace rg::ui

namespace rg::game {

class CoinsCon;

class ShopUI : public Component {
  public:
    // Offers are drawn from [kOfferMin, kOfferEnd).
    static constexpr int kOfferMin = 888;
    static constexpr int kOfferEnd = 999;
    // Real seconds between the click and the video.
    static constexpr float kVedioDelay = 0.2f;

    // --- scene ----------------------------------------------------------
    Ref<CoinsCon> tipCoins;
    Ref<ui::Button> adsButton;
    Ref<GameObject> noAdsTipObject;
    Ref<ui::Text> adsCoinText;
    // --- run time -------------------------------------------------------
    bool isBeginVedio = false;
    float beginVedioTime = 0;
    int adsCoinsNum = 0;

    // Called by the creator right after creating the panel (then HideUI).
    // The shop panel from "Shop/ShopUI", armed and hidden (null, with a
    // warning, when the template is missing). The garage and the battle
    // each make one.
    static ShopUI* Create();

    void InitData();
    void ShowUI();
    void HideUI();
    bool IsShowing() const;
    void OnClickClose();
    void OnClickCloseTip();
    void OnClickFreeCoins();
    // White when `isEnable`, grey otherwise.
    void FreeAdsButtonImage(bool isEnable);

    void Start() override;
    void Update() override;

  private:
    void DrawOffer();
    void BeginVedio();
    void OnRewardLoaded();
    void OnRewardClosed();
    static bool VedioLoaded();
};

}  // namespace rg::game
