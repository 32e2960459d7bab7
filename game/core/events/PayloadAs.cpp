#include "game/core/events/PayloadAs.h"

#include "engine/core/ClassName.h"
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
    return ClassName(type);
}

}  // namespace rg::game::detail
