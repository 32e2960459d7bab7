#pragma once
// One day's cell of the check-in panel: the day, its coins, the "now" and
// "taken" marks, and for the gun day the gun picture that gives way to a
// coin picture once that gun is unlocked (the day then pays coins).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace rg::ui {
class Text;
}

namespace rg::game {

class LocalText;

class CheckInItem : public Component {
  public:
    // --- scene ----------------------------------------------------------
    int dayNumber = 1;
    int coinNumber = 0;
    Ref<LocalText> dayText;
    Ref<ui::Text> coinText;
    Ref<GameObject> nowObj;
    Ref<GameObject> getObj;
    bool isGunGift = false;
    int gunID = 3;
    Ref<GameObject> gunObj;
    Ref<GameObject> coinObj;

    void UpdateState(bool isGet, bool isNow);
    // The gun day offers its gun only while that gun is still locked.
    bool OffersGun() const;

    void Start() override;

  private:
    void UpdateGunPicture();
};

}  // namespace rg::game
