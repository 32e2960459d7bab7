#pragma once
// Registers the authored fields of the UI toolkit components with the content loader.
namespace rg {
class TypeRegistry;
}

namespace rg::game {
void RegisterGameUikitTypes(TypeRegistry& registry);
}
