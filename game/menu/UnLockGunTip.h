#pragma once
// The panel that announces a newly unlocked gun: it shows that gun's picture
// and name. Gun 2 is the level-5 gift, whose confirm caption differs and
// whose confirmation glides the garage to gun 2 and opens the starter gift.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace rg::ui {
class Text;
}

namespace rg::game {

class UnLockGunTip : public Component {
  public:
    // --- scene ----------------------------------------------------------
    std::vector<Ref<GameObject>> gunObj;  // one picture per gun, in gun order
    std::vector<std::string> gunName;     // one display name per gun
    std::vector<std::string> gunNameZh;   // the same for a Chinese reader
    Ref<ui::Text> gunNameText;
    Ref<GameObject> buttonText1;  // confirm caption of every gun but 2
    Ref<GameObject> buttonText2;  // confirm caption of gun 2
    // --- run time -------------------------------------------------------
    int tipGunID = 0;

    void ShowTipGun(int _gunID);
    bool IsShowing() const;
    void OnClickSure();
};

}  // namespace rg::game
