#pragma once
// Content registration of the garage (main scene): its components, their
// authored fields and the operations its controls bind.
namespace rg {
class TypeRegistry;
}

namespace rg::game {

void RegisterMenuTypes(TypeRegistry& registry);

}  // namespace rg::game
