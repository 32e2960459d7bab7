#pragma once
// Readable names of C++ types, for logs and for components that no content
// file names (the registry's name is the one content uses; see
// TypeRegistry::NameOf).
#include <string>
#include <typeinfo>

namespace rg {

// The demangled name with its namespaces ("rg::game::EnemyCar").
std::string DemangledName(const std::type_info& type);
// The same without the namespaces ("EnemyCar").
std::string ClassName(const std::type_info& type);

}  // namespace rg
