#pragma once
// Operations that content can bind to UI events by name ("OnClickPause",
// "DragRotation"). A component type registers its operations once; a
// binding names an object and an operation, and calling it runs the
// operation on the first component of that object that has it.
//
//   UIActions::Register<BattleUI>("OnClickPause", &BattleUI::OnClickPause);
//   UIActions::Register<BattleUI>("DragRotation", &BattleUI::DragRotation);  // takes the event
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace rg::ui {

// What a bound call may receive besides the event.
struct ActionArgs {
    PointerEventData* eventData = nullptr;
    int intArgument = 0;
    float floatArgument = 0;
    std::string stringArgument;
};

class UIActions {
  public:
    // Returns true when it ran on `target` (false: wrong type).
    using Thunk = std::function<bool(Component* target, const ActionArgs& args)>;

    static void RegisterThunk(const std::string& name, Thunk thunk);

    template <class T>
    static void Register(const std::string& name, void (T::*method)()) {
        RegisterThunk(name, [method](Component* c, const ActionArgs&) {
            auto* t = dynamic_cast<T*>(c);
            if (t) (t->*method)();
            return t != nullptr;
        });
    }
    template <class T>
    static void Register(const std::string& name, void (T::*method)(PointerEventData&)) {
        RegisterThunk(name, [method](Component* c, const ActionArgs& a) {
            auto* t = dynamic_cast<T*>(c);
            if (!t) return false;
            PointerEventData empty;
            (t->*method)(a.eventData ? *a.eventData : empty);
            return true;
        });
    }
    template <class T>
    static void Register(const std::string& name, void (T::*method)(int)) {
        RegisterThunk(name, [method](Component* c, const ActionArgs& a) {
            auto* t = dynamic_cast<T*>(c);
            if (t) (t->*method)(a.intArgument);
            return t != nullptr;
        });
    }
    template <class T>
    static void Register(const std::string& name, void (T::*method)(const std::string&)) {
        RegisterThunk(name, [method](Component* c, const ActionArgs& a) {
            auto* t = dynamic_cast<T*>(c);
            if (t) (t->*method)(a.stringArgument);
            return t != nullptr;
        });
    }

    // Runs the named operation on the first component of `target` that has
    // it. False (and a log line) when none has.
    static bool Invoke(GameObject& target, const std::string& name, const ActionArgs& args);
    static bool IsRegistered(const std::string& name);
};

}  // namespace rg::ui
