/*
 * Carries out the non-template half of the Java handles: method calls, field reads and release,
 * each passed to the bridge with the handle's ref. Object handles may have no bridge and then give
 * empty results here; class handles get theirs on construction, so they skip that check.
 */
#include "game/services/native/AndroidJava.h"

namespace rg::game {

JavaValue java_detail::ToValue(const AndroidJavaObject& o) { return o.ref(); }

JavaValue AndroidJavaObject::Invoke(std::string_view method, const std::vector<JavaValue>& args,
                                    JavaType returns) const {
    if (!bridge_) return {};
    return bridge_->Call(ref_, method, args, returns);
}

void AndroidJavaObject::Release() {
    if (bridge_) bridge_->Release(ref_);
    // Only this handle's ref is cleared. Copies keep the old id, which the desktop bridge may
    // already have given to a new object.
    ref_ = {};
}

AndroidJavaObject AndroidJavaObject::GetObject(std::string_view field) const {
    if (!bridge_) return {};
    return {*bridge_, AsObject(bridge_->GetField(ref_, field, JavaType::Object))};
}

std::string AndroidJavaObject::GetString(std::string_view field) const {
    if (!bridge_) return {};
    return AsString(bridge_->GetField(ref_, field, JavaType::String));
}

AndroidJavaObject AndroidJavaClass::GetStaticObject(std::string_view field) const {
    return {*bridge_, AsObject(bridge_->GetStatic(ref_, field, JavaType::Object))};
}

std::string AndroidJavaClass::GetStaticString(std::string_view field) const {
    return AsString(bridge_->GetStatic(ref_, field, JavaType::String));
}

int32_t AndroidJavaClass::GetStaticInt(std::string_view field) const {
    return AsInt(bridge_->GetStatic(ref_, field, JavaType::Int));
}

}  // namespace rg::game
