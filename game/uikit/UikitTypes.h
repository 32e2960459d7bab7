#pragma once
// Registers the authored fields of the tween actions with the content loader.
namespace rg {
class TypeRegistry;
}

namespace rg::game {
void RegisterGameUikitTypes(TypeRegistry& registry);
}
