#pragma once
// Registers the authored types of the game foundation (gun catalogue,
// localised texts, scene switching, audio manager) with the content loader.
namespace rg {
class TypeRegistry;
}

namespace rg::game {
void RegisterGameCoreTypes(TypeRegistry& registry);
}
