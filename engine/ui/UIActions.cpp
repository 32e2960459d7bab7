/*
 * Resolves an operation name against each component's registered type, in component order, and
 * stops after the first call.
 */
#include "engine/ui/UIActions.h"

#include "engine/core/Log.h"

namespace rg::ui {

bool UIActions::Invoke(GameObject& target, const std::string& name, const ActionArgs& args) {
    const TypeRegistry& registry = TypeRegistry::Global();
    for (const auto& c : target.components()) {
        const TypeInfo* info = registry.Find(*c);
        // Components of unregistered types are passed over, so their operations cannot be reached
        // by name.
        if (!info) continue;
        if (const ActionInfo* action = info->FindAction(name)) {
            action->call(info->fromComponent(c.get()), args);
            return true;
        }
    }
    log::Warn("no operation '{}' on '{}'", name, target.name());
    return false;
}

}  // namespace rg::ui
