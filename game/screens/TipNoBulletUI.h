#pragma once
// The out-of-ammunition prompt: when magazine and stock are both empty it
// pauses the battle and offers one refill of the gun's bulletAdd bullets at
// the garage price plus 20 %; buying loads the magazine and resumes, too
// few coins open the shop, closing ends the level as lost.
#include <string>

#include "engine/core/Component.h"

namespace rg::ui {
class Text;
}

namespace rg::game {

class LocalText;

class TipNoBulletUI : public Component {
  public:
    // --- scene ----------------------------------------------------------
    Ref<LocalText> tipBuy;
    Ref<ui::Text> coinNum;
    // --- run time -------------------------------------------------------
    int bulletNum = 0;
    int consumeCoin = 0;

    // The price of `bullets` bullets at `price` each, with the surcharge.
    static int ConsumeCoin(int bullets, int price);

    // Called by the battle controller when the scene is created.
    void InitData();
    void ShowUI();
    void HideUI();
    bool IsShowing() const { return isShowing_; }
    void OnClickBuy();
    void OnClickClose();

    // Handler of M_SHOW_NOBULLETTIP.
    void ShowNoBulletTip();

  private:
    bool isShowing_ = false;
};

}  // namespace rg::game
