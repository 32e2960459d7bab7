#pragma once
// Registers the authored fields of the player car, the road and the coin
// displays with the content loader.
namespace rg {
class TypeRegistry;
}

namespace rg::game {
void RegisterRoadTypes(TypeRegistry& registry);
}
