#pragma once
// The end screen's teaching overlay: four scene references and no
// behaviour; the overlay stays hidden.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace rg::ui {
class Text;
}

namespace rg::game {

class GameOverTeachUI : public Component {
  public:
    Ref<GameObject> teachObj;
    Ref<GameObject> fingerObj;
    Ref<GameObject> tipObj;
    Ref<ui::Text> tipText;
};

}  // namespace rg::game
