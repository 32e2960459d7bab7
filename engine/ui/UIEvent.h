#pragma once
// An event of a UI control (a button's click, an event trigger's entry):
// authored bindings by object and operation name, plus listeners that code
// adds. Invoking runs the bindings in order, then the listeners. Bindings
// whose object is gone are skipped.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIActions.h"

namespace rg::ui {

struct PersistentCall {
    Ref<GameObject> target;
    std::string method;
    int intArgument = 0;
    float floatArgument = 0;
    std::string stringArgument;
};

class UIEvent {
  public:
    std::vector<PersistentCall> calls;  // authored

    void AddListener(std::function<void()> fn);
    void AddListener(std::function<void(PointerEventData&)> fn);
    void RemoveAllListeners();
    int listenerCount() const { return int(plain_.size() + withData_.size()); }

    void Invoke(PointerEventData* data = nullptr);

  private:
    std::vector<std::function<void()>> plain_;
    std::vector<std::function<void(PointerEventData&)>> withData_;
};

}  // namespace rg::ui
