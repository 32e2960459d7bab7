#pragma once
// Reads a message's payload as the type the message catalogue gives it.
// Every handler that needs a payload reads it through here, so a payload of
// another type (a poster's mistake) is reported alike everywhere: one
// warning naming the handler, the message and the type it wanted, and
// nullptr for the handler to return on.
//
//     void BulletLine::ShowLine(const std::any& data) {
//         const float* s = PayloadAs<float>(data, "BulletLine", GameConfig::M_BULLET_LINE);
//         if (!s) return;
#include <any>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Log.h"

namespace rg::game {

namespace detail {
// The name of a catalogue payload type as a warning shows it.
std::string PayloadTypeName(const std::type_info& type);
}  // namespace detail

template <class T>
const T* PayloadAs(const std::any& payload, std::string_view where, std::string_view message) {
    if (const T* value = std::any_cast<T>(&payload)) return value;
    log::Warn("{}: {} without a {} payload", where, message, detail::PayloadTypeName(typeid(T)));
    return nullptr;
}

}  // namespace rg::game
