/*
 * Turns the variant values that cross the bridge into plain C++ types and into readable text. The
 * As functions test which alternative is held and, on a mismatch, fall back to 0, false, an empty
 * string or a null handle instead of throwing. Only the two integer readers convert between
 * alternatives. Describe visits the value and marks its text so that look-alike types can be told
 * apart.
 */
#include "game/services/native/JavaBridge.h"

#include <fmt/format.h>

namespace rg::game {

int64_t AsLong(const JavaValue& v) {
    if (auto* p = std::get_if<int64_t>(&v)) return *p;
    if (auto* p = std::get_if<int32_t>(&v)) return *p;
    return 0;
}

int32_t AsInt(const JavaValue& v) {
    if (auto* p = std::get_if<int32_t>(&v)) return *p;
    // Narrowing keeps the low 32 bits, so 4294967297 (2^32 + 1) reads as 1.
    if (auto* p = std::get_if<int64_t>(&v)) return static_cast<int32_t>(*p);
    return 0;
}

bool AsBool(const JavaValue& v) {
    if (auto* p = std::get_if<bool>(&v)) return *p;
    return false;
}

std::string AsString(const JavaValue& v) {
    if (auto* p = std::get_if<std::string>(&v)) return *p;
    return {};
}

JavaRef AsObject(const JavaValue& v) {
    if (auto* p = std::get_if<JavaRef>(&v)) return *p;
    return {};
}

namespace {
template <class T>
std::string List(const std::vector<T>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + std::to_string(items[i]);
    return out + "]";
}
}  // namespace

std::string Describe(const JavaValue& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        // The suffix tells a 64-bit 5 ("5L") from a 32-bit 5 ("5"). Array elements go through List
        // and carry no suffix.
        std::string operator()(int64_t i) const { return std::to_string(i) + "L"; }
        std::string operator()(double d) const { return std::to_string(d); }
        std::string operator()(const std::string& s) const { return fmt::format("\"{}\"", s); }
        std::string operator()(JavaRef r) const { return r ? fmt::format("#{}", r.id) : "null"; }
        std::string operator()(const std::vector<int64_t>& a) const { return List(a); }
        std::string operator()(const std::vector<int32_t>& a) const { return List(a); }
    };
    return std::visit(Visitor{}, v);
}

}  // namespace rg::game
