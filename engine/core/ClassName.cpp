/*
 * Turns a type's runtime information into a readable name, first demangled in full, then cut after
 * its last "::".
 */
#include "engine/core/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace rg {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the owner releases it with std::free,
    // not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

std::string ClassName(const std::type_info& type) {
    std::string name = DemangledName(type);
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace rg
