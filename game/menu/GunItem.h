#pragma once
// A button of a gun list: a locked gun shows its lock and unlock level and
// only clicks; an unlocked one selects its gun in the garage
// (M_CLICK_GUNITEM). The garage has no list screen, so nothing creates
// these yet; the component is ready for one.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace rg::ui {
class Button;
class Text;
}  // namespace rg::ui

namespace rg::game {

class GunItem : public Component {
  public:
    // --- scene ----------------------------------------------------------
    int gunID = 0;
    Ref<GameObject> lockObj;
    Ref<GameObject> selectObj;
    Ref<ui::Text> unlockTextNum;
    // --- run time -------------------------------------------------------
    Ref<ui::Button> button;
    bool isUnLock = false;

    void InitSelf();
    void UpdateUnLock(bool _isUnLock, int _unlockLv);
    void SelectSelf(bool _isYes);
    void OnClickItem();
};

}  // namespace rg::game
