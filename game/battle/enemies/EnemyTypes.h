#pragma once
// Registers the authored fields of the battle controller and the enemy
// components with the content loader.
namespace rg {
class TypeRegistry;
}

namespace rg::game {

void RegisterEnemyTypes(TypeRegistry& registry);

}  // namespace rg::game
