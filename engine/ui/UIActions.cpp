#include "engine/ui/UIActions.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace rg::ui {

namespace {
std::map<std::string, std::vector<UIActions::Thunk>>& Table() {
    static std::map<std::string, std::vector<UIActions::Thunk>> t;
    return t;
}
}  // namespace

void UIActions::RegisterThunk(const std::string& name, Thunk thunk) {
    Table()[name].push_back(std::move(thunk));
}

bool UIActions::IsRegistered(const std::string& name) { return Table().count(name) != 0; }

bool UIActions::Invoke(GameObject& target, const std::string& name, const ActionArgs& args) {
    auto it = Table().find(name);
    if (it != Table().end()) {
        for (const auto& c : target.components()) {
            for (const auto& thunk : it->second) {
                if (thunk(c.get(), args)) return true;
            }
        }
    }
    log::Warn("no operation '{}' on '{}'", name, target.name());
    return false;
}

}  // namespace rg::ui
