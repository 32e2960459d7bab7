#pragma once
// Runs the operations that content binds to UI events by name
// ("OnClickPause", "DragRotation"). A component type declares its
// operations with its fields, in its registration:
//
//   RegisterComponent<BattleUI>(reg, "BattleUI")
//       .Field("pauseObj", &BattleUI::pauseObj)
//       .Action("OnClickPause", &BattleUI::OnClickPause)
//       .Action("DragRotation", &BattleUI::DragRotation);  // takes the event
//
// A binding names an object and an operation; calling it runs the operation
// on the first component of that object whose type (in the global registry)
// has it.
#include <string>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace rg::ui {

class UIActions {
  public:
    // False (and a log line) when no component of `target` has the operation.
    static bool Invoke(GameObject& target, const std::string& name, const ActionArgs& args);
};

}  // namespace rg::ui
