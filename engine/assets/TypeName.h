#pragma once
// The name of a live component's type: the one it is registered under for
// content in the global registry, else its C++ class name (see
// TypeRegistry::NameOf). For logs, object names and tests.
#include <string>

namespace rg {

class Component;

std::string TypeName(const Component& component);

}  // namespace rg
