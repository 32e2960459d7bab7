#include "game/core/events/PayloadAs.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Transform.h"

namespace rg::game::detail {

std::string PayloadTypeName(const std::type_info& type) {
    if (type == typeid(bool)) return "boolean";
    if (type == typeid(int)) return "integer";
    if (type == typeid(float)) return "float";
    if (type == typeid(Vec2)) return "2-vector";
    if (type == typeid(Vec3)) return "3-vector";
    if (type == typeid(Transform*)) return "transform";
    // A record of the catalogue: its class name without the namespaces.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

}  // namespace rg::game::detail
