#pragma once
// The prize wheel panel. Each sector of the wheel shows a gun; the sector
// under the pointer when the wheel stops is the prize, and taking it lends
// that gun, fully upgraded, for the next battle. A spin is free once a day,
// bought with coins (100 per level) or earned with a rewarded video.
// The prize, the day of the wheel and a coin spin's price are stored in one
// commit when the wheel stops: a spin cut short pays nothing and wins
// nothing, and no coins are ever paid without their prize.
//
// The spin is counted in frames: it speeds up by a fixed step per frame,
// holds its top speed for 1.5 to 2 seconds, then slows by a fixed step per
// frame until it stops.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace rg::ui {
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace rg::ui

namespace rg::game {

// One sector of the wheel.
struct AngleID {
    int gunID = 1;
    int angle = 0;      // wheel rotation (0..359 degrees) that puts this sector under the pointer
    float percent = 0;  // authored with the sector; the wheel does not read it
    std::string name;
    std::shared_ptr<ui::Sprite> image;
    std::string nameZh;  // the name a Chinese reader sees
};

enum class TurnState { ACCELERATE = 0, STABLE = 1, SLOWDOWN = 2 };

class TurntableGift : public Component {
  public:
    // A sector wins when the wheel rests within this many degrees of it.
    static constexpr int kSectorHalfWidth = 36;
    static constexpr float kTipDelay = 0.3f;
    static constexpr float kStableTimeMin = 1.5f;
    static constexpr float kStableTimeMax = 2.0f;
    static constexpr int kCoinsPerLevel = 100;

    // --- scene ----------------------------------------------------------
    Ref<ui::Text> coinsText;
    Ref<ui::RectTransform> turnTran;
    std::vector<AngleID> angleIDs;
    Ref<ui::Text> buttonCoin;
    Ref<GameObject> gunTip;
    Ref<ui::Text> tipGunName;
    Ref<ui::Image> tipGunImage;
    Ref<GameObject> freeButton;
    Ref<GameObject> coinButton;
    Ref<ui::Button> adsButton;

    // --- run time -------------------------------------------------------
    int useCoin = 0;
    bool isInTurn = false;
    float turnSpeed = 0;
    float turnSpeedMax = 0;
    float turnAccelerate = 0;
    float turnSlow = 0;
    float staleTimeCur = 0;
    TurnState turnState = TurnState::ACCELERATE;
    int targetGunID = 0;
    bool isInShowGunTip = false;

    void ShowUI(bool isfree);
    void HideUI();
    bool IsShowing() const;

    void OnClickClose();
    void OnClickFreeTurn();
    void OnClickCoinTurn();
    void OnClickAdsTurn();
    void OnClickUseGun();

    // The wheel's rotation as a whole number of degrees in [0, 360).
    int WheelAngle() const;
    // The first sector within the window of `a`, or null.
    const AngleID* SectorAt(int a) const;

    void Start() override;
    void Update() override;

  private:
    bool IsBusy() const { return isInTurn || isInShowGunTip; }
    // `price`: the coins the prize costs when the wheel stops (0: free).
    void StartTurn(int price);
    void EndTurn();
    void ShowGunTip();
    void UpdateCoins();
    void RotateWheel(float degrees);

    int spinPrice_ = 0;

    // Message handlers.
    void OnAdsRewardLoaded();
};

}  // namespace rg::game
