#pragma once
// The coin counter of a screen (battle HUD, garage, shop). It shows the
// player's coin total; when a reward has been announced with
// M_COINS_TIP_NUMBER, the following M_UI_UPDATE_COIN bursts that many coin
// icons around the screen that fly one by one into the counter's icon. Each
// landing pulses the icon, plays the coin sound and advances the number, so
// the counter reaches the new total exactly when the last coin lands. It runs
// on real time, so it also plays while the game is paused.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/prefs/PrefsStore.h"

namespace rg {
class Animation;
class Camera;
class Template;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace rg

namespace rg::game {

// Pays `coins` (with `with`, GameData::AddCoins) and flies `icons` coin
// icons into the counter. When the payment fails nothing flies and the
// counter keeps its number. True once paid.
bool PayWithCoinTip(int coins, int icons, PrefsBatch with = {});

class CoinsCon : public Component {
  public:
    // One coin in flight.
    struct TipConin {
        // Seconds to wait before flying; counts below zero while flying.
        float delay = 0;
        Ref<ui::RectTransform> rect;
    };

    // Flying coins start within this box around the layer's centre.
    static constexpr float kSpreadX = 350;
    static constexpr float kSpreadY = 500;
    // Share of the remaining way a flying coin covers each frame.
    static constexpr float kFlyLerp = 0.08f;
    // A coin closer than this to the icon has landed.
    static constexpr float kLandDistance = 50;

    Ref<ui::Text> coinsText;
    Ref<ui::Image> coinsImage;
    // Authored: the icon's pulse, played at every landing.
    Ref<Animation> coinScaleAni;
    // The layer in which flying coins are created.
    Ref<ui::RectTransform> tipCoinParent;
    // Authored: one flying coin icon.
    std::shared_ptr<Template> tipCoinTemplate;
    std::vector<TipConin> listTipCoins;
    // The interface canvas's camera, given by InitData.
    Ref<Camera> uiCamera;
    // The coin icon's position in tipCoinParent's local coordinates.
    Vec2 tipCoinsPos{0, 0};
    int curCoinNumber = 0;
    int targetCoinNumber = 0;
    // Coins the next or current animation flies; 0 = none announced.
    int tipCoinNum = 0;
    bool isInAnimation = false;

    // Called by the owning screen: stores the camera, registers the
    // handlers, then RestData().
    void InitData(Camera* _tCa);
    // Forgets any announcement and coins in flight and shows the balance.
    void RestData();

    void Update() override;

    // Message handlers.
    void UpdateCoin();
    void TipCoinNumber(const std::any& number);

  private:
    void BeginTipCoins();
    void ShowNumber(int number);
    void FinishAnimation();
};

}  // namespace rg::game
