#pragma once
// Registers the authored fields of the aiming, gun and bullet components with
// the content loader.
namespace rg {
class TypeRegistry;
}

namespace rg::game {

void RegisterGunTypes(TypeRegistry& registry);

}  // namespace rg::game
