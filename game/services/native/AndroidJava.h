/*
 * Turns ordinary C++ calls into Java bridge calls. Arguments pass through the ToValue overloads
 * into a list of JavaValue, the bridge does the work, and the result is unpacked to the type named
 * by the method. Object results become new handles on the same bridge, so calls can be chained
 * from one object to the next. Handles are small values, a bridge pointer and a ref, and copying
 * one does not copy the Java object.
 */
#pragma once
// Readable handles over the Java bridge, in the style of the engine's
// Android classes:
//   AndroidJavaObject intent(bridge, "android.content.Intent");
//   intent.Call("setAction", "android.intent.action.SEND");
//   AndroidJavaClass intentClass(bridge, "android.content.Intent");
//   AndroidJavaObject chooser = intentClass.CallStaticObject("createChooser", intent, "Share to");
#include <string>
#include <string_view>
#include <vector>

#include "game/services/native/JavaBridge.h"

namespace rg::game {

// Declared early because the ToValue overload for objects must be visible to Args, while the class
// itself uses Args in its templates.
class AndroidJavaObject;

namespace java_detail {
// Needed for string literals: without it a const char* would convert to bool ahead of std::string,
// and the text would be sent as true.
inline JavaValue ToValue(const char* s) { return std::string(s); }
inline JavaValue ToValue(std::string s) { return s; }
inline JavaValue ToValue(std::string_view s) { return std::string(s); }
inline JavaValue ToValue(bool b) { return b; }
inline JavaValue ToValue(int32_t i) { return i; }
inline JavaValue ToValue(int64_t i) { return i; }
inline JavaValue ToValue(double d) { return d; }
inline JavaValue ToValue(JavaRef r) { return r; }
// The two array widths stay distinct: the desktop bridge reads a waveform's timings as 64-bit and
// its amplitudes as 32-bit, and ignores an array of the other width.
inline JavaValue ToValue(std::vector<int64_t> a) { return a; }
inline JavaValue ToValue(std::vector<int32_t> a) { return a; }
JavaValue ToValue(const AndroidJavaObject& o);

// Converts each argument by its static type, in order: Args(intent, "Share to") gives a list of
// the intent's ref and a string. No arguments give an empty list.
template <class... A>
std::vector<JavaValue> Args(A&&... args) {
    return {ToValue(std::forward<A>(args))...};
}
}  // namespace java_detail

class AndroidJavaObject {
  public:
    AndroidJavaObject() = default;
    AndroidJavaObject(JavaBridge& bridge, JavaRef ref) : bridge_(&bridge), ref_(ref) {}
    template <class... A>
    AndroidJavaObject(JavaBridge& bridge, std::string_view className, A&&... args)
        : bridge_(&bridge),
          ref_(bridge.NewObject(className, java_detail::Args(std::forward<A>(args)...))) {}

    // The Call family differs only in the result type it asks for and unpacks. The desktop bridge
    // ignores the requested type and answers by class and method name.
    template <class... A>
    void Call(std::string_view method, A&&... args) const {
        Invoke(method, java_detail::Args(std::forward<A>(args)...), JavaType::Void);
    }
    template <class... A>
    AndroidJavaObject CallObject(std::string_view method, A&&... args) const {
        return {*bridge_, AsObject(Invoke(method, java_detail::Args(std::forward<A>(args)...),
                                          JavaType::Object))};
    }
    template <class... A>
    int32_t CallInt(std::string_view method, A&&... args) const {
        return AsInt(Invoke(method, java_detail::Args(std::forward<A>(args)...), JavaType::Int));
    }
    template <class... A>
    std::string CallString(std::string_view method, A&&... args) const {
        return AsString(
            Invoke(method, java_detail::Args(std::forward<A>(args)...), JavaType::String));
    }
    AndroidJavaObject GetObject(std::string_view field) const;
    std::string GetString(std::string_view field) const;

    JavaRef ref() const { return ref_; }
    JavaBridge* bridge() const { return bridge_; }
    // True only with both a bridge and a non-null ref, so it also tells whether a call that
    // returned an object gave one.
    explicit operator bool() const { return bridge_ && ref_; }
    // Hands the object back to the bridge; this and every copy become unusable.
    void Release();

  private:
    JavaValue Invoke(std::string_view method, const std::vector<JavaValue>& args,
                     JavaType returns) const;

    JavaBridge* bridge_ = nullptr;  // not owned: the installed bridge outlives its objects
    JavaRef ref_;
};

class AndroidJavaClass {
  public:
    // There is no default constructor, so bridge_ is always set and the static calls use it
    // unchecked.
    AndroidJavaClass(JavaBridge& bridge, std::string_view className)
        : bridge_(&bridge), ref_(bridge.FindClass(className)) {}

    template <class... A>
    void CallStatic(std::string_view method, A&&... args) const {
        bridge_->CallStatic(ref_, method, java_detail::Args(std::forward<A>(args)...),
                            JavaType::Void);
    }
    template <class... A>
    AndroidJavaObject CallStaticObject(std::string_view method, A&&... args) const {
        return {*bridge_,
                AsObject(bridge_->CallStatic(
                    ref_, method, java_detail::Args(std::forward<A>(args)...), JavaType::Object))};
    }
    AndroidJavaObject GetStaticObject(std::string_view field) const;
    std::string GetStaticString(std::string_view field) const;
    int32_t GetStaticInt(std::string_view field) const;

    JavaRef ref() const { return ref_; }

  private:
    JavaBridge* bridge_;  // not owned: the installed bridge outlives its classes
    JavaRef ref_;
};

}  // namespace rg::game
