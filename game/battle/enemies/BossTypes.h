#pragma once
// Registers the authored fields of the aircraft, the bosses, the missiles,
// the bullet camera and the boss decorations with the content loader.
namespace rg {
class TypeRegistry;
}

namespace rg::game {

void RegisterBossTypes(TypeRegistry& registry);

}  // namespace rg::game
