#pragma once
// Registers the battle's visual-effect components (bullet marks, spotlight
// holes, decorations) with the content loader.
namespace rg {
class TypeRegistry;
}

namespace rg::game {

void RegisterEffectTypes(TypeRegistry& registry);

}  // namespace rg::game
