/*
 * Reaches Java objects by name and hands the results back as JavaValue. A typical operation turns
 * its name and arguments into Java objects, calls a static method of the bridge class, drops its
 * local references, clears any exception through Failed and only then adopts or unboxes the
 * result. Objects stay in refs_ as global references, addressed by index, until Release or the
 * destructor. Callbacks for the UI thread take another way: they wait in a map shared by all
 * bridges, under a number that Java passes back to RunCallback.
 */
#include "game/services/native/android/JniJavaBridge.h"

#include <string>

#include "engine/core/Log.h"

namespace rg::game {

namespace {

// Guards the map and the counter below, since the game's thread adds callbacks and the UI thread
// takes them out.
std::mutex g_callbackMutex;
std::map<jlong, std::function<void()>> g_callbacks;
// Numbers count upward and are not handed out again, so a late or repeated number cannot run a
// newer callback.
jlong g_nextCallback = 1;

// A primitive's box class, its valueOf factory and its unboxing getter.
struct Boxing {
    const char* cls;
    const char* valueOfSignature;
    const char* getter;
    const char* getterSignature;
};
constexpr Boxing kBoolean{"java/lang/Boolean", "(Z)Ljava/lang/Boolean;", "booleanValue", "()Z"};
constexpr Boxing kInteger{"java/lang/Integer", "(I)Ljava/lang/Integer;", "intValue", "()I"};
constexpr Boxing kLong{"java/lang/Long", "(J)Ljava/lang/Long;", "longValue", "()J"};
constexpr Boxing kDouble{"java/lang/Double", "(D)Ljava/lang/Double;", "doubleValue", "()D"};
// Numbers come back as any java.lang.Number.
constexpr const char* kNumber = "java/lang/Number";

// Boolean is not a java.lang.Number, so it has its own check. An object of another class reads as
// false instead of having a method called on it that it lacks.
jboolean BooleanValue(JNIEnv* env, jobject value) {
    const Boxing& b = kBoolean;
    jclass cls = env->FindClass(b.cls);
    const jboolean out =
        env->IsInstanceOf(value, cls)
            ? env->CallBooleanMethod(value, env->GetMethodID(cls, b.getter, b.getterSignature))
            : JNI_FALSE;
    env->DeleteLocalRef(cls);
    return out;
}

// The getter is looked up on Number, which declares intValue, longValue and doubleValue, so the
// box need not match the type asked for: an Integer 7 read as Long gives 7, and a Double 2.9 read
// as Int gives 2. A value that is no Number gives zero.
template <class T, class Caller>
T NumberValue(JNIEnv* env, jobject value, const Boxing& b, Caller call) {
    jclass number = env->FindClass(kNumber);
    T out{};
    if (env->IsInstanceOf(value, number))
        out = call(env->GetMethodID(number, b.getter, b.getterSignature));
    env->DeleteLocalRef(number);
    return out;
}

}  // namespace

// The global reference keeps the class usable after the caller's own reference is gone.
JniJavaBridge::JniJavaBridge(JNIEnv* env, jclass bridgeClass)
    : env_(env), bridge_(static_cast<jclass>(env->NewGlobalRef(bridgeClass))) {}

// A JNIEnv is valid only on its own thread, so the bridge must be destroyed on the thread that
// made it. Released slots are null and are skipped.
JniJavaBridge::~JniJavaBridge() {
    for (jobject r : refs_) {
        if (r) env_->DeleteGlobalRef(r);
    }
    env_->DeleteGlobalRef(bridge_);
}

// Must run right after a call that can throw, before its result is used: with an exception
// pending, JNI permits only a few functions, such as the Describe, Clear and DeleteLocalRef calls
// used here.
bool JniJavaBridge::Failed(std::string_view what) const {
    if (!env_->ExceptionCheck()) return false;
    env_->ExceptionDescribe();  // the stack trace goes to the device log
    env_->ExceptionClear();
    log::Warn("java bridge: {} threw", what);
    return true;
}

jmethodID JniJavaBridge::Method(const JniMethod& m) const {
    return env_->GetStaticMethodID(bridge_, m.name, m.signature);
}

// The copy supplies the terminating zero that NewStringUTF needs and a string_view need not have.
jstring JniJavaBridge::String(std::string_view s) const {
    return env_->NewStringUTF(std::string(s).c_str());
}

// Zero, negative and too large numbers give null, as does a released slot until it is used again.
jobject JniJavaBridge::Get(JavaRef ref) const {
    return ref.id > 0 && size_t(ref.id) < refs_.size() ? refs_[size_t(ref.id)] : nullptr;
}

// Takes over the local reference, which the caller must not use afterwards. Slot 0 is reserved for
// null, so the first object gets 1 and the second 2; after Release of 1, the next object gets 1
// again and the table does not grow.
JavaRef JniJavaBridge::Adopt(jobject object) {
    if (!object) return {};
    jobject global = env_->NewGlobalRef(object);
    env_->DeleteLocalRef(object);
    if (!freeIds_.empty()) {
        const int id = freeIds_.back();
        freeIds_.pop_back();
        refs_[size_t(id)] = global;
        return JavaRef{id};
    }
    refs_.push_back(global);
    return JavaRef{int(refs_.size() - 1)};
}

// A handle must not be used after its release, because its number may soon stand for another
// object. A null handle does nothing.
void JniJavaBridge::Release(JavaRef ref) {
    // The runtime's table of global references is small; an object the game
    // has finished with must leave it.
    jobject object = Get(ref);
    if (!object) return;
    env_->DeleteGlobalRef(object);
    refs_[size_t(ref.id)] = nullptr;
    freeIds_.push_back(ref.id);
}

// Returns a local reference that the caller must delete, or null for an empty value or a null
// handle.
jobject JniJavaBridge::Box(const JavaValue& v) {
    // The value travels through C varargs, so each visitor overload first converts it to the exact
    // JNI type that the valueOf signature reads.
    auto boxed = [&](const Boxing& b, auto value) -> jobject {
        jclass cls = env_->FindClass(b.cls);
        jobject out = env_->CallStaticObjectMethod(
            cls, env_->GetStaticMethodID(cls, "valueOf", b.valueOfSignature), value);
        env_->DeleteLocalRef(cls);
        return out;
    };
    struct Visitor {
        JniJavaBridge& self;
        decltype(boxed)& box;
        jobject operator()(std::monostate) const { return nullptr; }
        jobject operator()(bool b) const {
            return box(kBoolean, jboolean(b ? JNI_TRUE : JNI_FALSE));
        }
        jobject operator()(int32_t i) const { return box(kInteger, jint(i)); }
        jobject operator()(int64_t l) const { return box(kLong, jlong(l)); }
        jobject operator()(double d) const { return box(kDouble, jdouble(d)); }
        jobject operator()(const std::string& s) const { return self.String(s); }
        jobject operator()(JavaRef r) const {
            jobject o = self.Get(r);
            // A fresh local reference lets Array delete whatever Box returns without touching the
            // table's global one.
            return o ? self.env_->NewLocalRef(o) : nullptr;
        }
        jobject operator()(const std::vector<int64_t>& a) const {
            jlongArray out = self.env_->NewLongArray(jsize(a.size()));
            // Copied element by element, because the region call wants a pointer to jlong, which
            // need not be the same type as int64_t.
            std::vector<jlong> copy(a.begin(), a.end());
            self.env_->SetLongArrayRegion(out, 0, jsize(copy.size()), copy.data());
            return out;
        }
        jobject operator()(const std::vector<int32_t>& a) const {
            jintArray out = self.env_->NewIntArray(jsize(a.size()));
            std::vector<jint> copy(a.begin(), a.end());
            self.env_->SetIntArrayRegion(out, 0, jsize(copy.size()), copy.data());
            return out;
        }
    };
    return std::visit(Visitor{*this, boxed}, v);
}

jobjectArray JniJavaBridge::Array(const std::vector<JavaValue>& args) {
    jclass object = env_->FindClass("java/lang/Object");
    jobjectArray out = env_->NewObjectArray(jsize(args.size()), object, nullptr);
    env_->DeleteLocalRef(object);
    for (size_t i = 0; i < args.size(); ++i) {
        jobject boxed = Box(args[i]);
        env_->SetObjectArrayElement(out, jsize(i), boxed);
        // Dropped at once, since the array holds the object now; otherwise a long argument list
        // would fill the local reference table.
        if (boxed) env_->DeleteLocalRef(boxed);
    }
    return out;
}

// Consumes the local reference on every path: Adopt does so for an object, the last lines for the
// other types. Null gives an empty value whatever type was asked for, while an object of the wrong
// class gives false, zero or an empty value.
JavaValue JniJavaBridge::Unbox(jobject value, JavaType type) {
    if (!value) return {};
    JavaValue out;
    switch (type) {
        case JavaType::Void:
            break;
        case JavaType::Bool:
            out = BooleanValue(env_, value) == JNI_TRUE;
            break;
        case JavaType::Int:
            out = int32_t(NumberValue<jint>(
                env_, value, kInteger, [&](jmethodID m) { return env_->CallIntMethod(value, m); }));
            break;
        case JavaType::Long:
            out = int64_t(NumberValue<jlong>(
                env_, value, kLong, [&](jmethodID m) { return env_->CallLongMethod(value, m); }));
            break;
        case JavaType::Double:
            out = double(NumberValue<jdouble>(env_, value, kDouble, [&](jmethodID m) {
                return env_->CallDoubleMethod(value, m);
            }));
            break;
        case JavaType::String: {
            jclass string = env_->FindClass("java/lang/String");
            if (env_->IsInstanceOf(value, string)) {
                const char* chars = env_->GetStringUTFChars(static_cast<jstring>(value), nullptr);
                out = std::string(chars ? chars : "");
                // The characters belong to the Java runtime, so they are copied into the
                // std::string before being given back.
                if (chars) env_->ReleaseStringUTFChars(static_cast<jstring>(value), chars);
            }
            env_->DeleteLocalRef(string);
            break;
        }
        case JavaType::Object:
            return Adopt(value);  // takes over the local reference
    }
    env_->DeleteLocalRef(value);
    return out;
}

// The class name also serves as the label in the log when the constructor throws, in which case
// the handle is null.
JavaRef JniJavaBridge::NewObject(std::string_view className, const std::vector<JavaValue>& args) {
    jstring name = String(className);
    jobjectArray array = Array(args);
    jobject made =
        env_->CallStaticObjectMethod(bridge_, Method(jni_bridge::kNewObject), name, array);
    // Deleting local references is allowed while an exception is pending, so the cleanup comes
    // before the check and happens on failure too.
    env_->DeleteLocalRef(name);
    env_->DeleteLocalRef(array);
    if (Failed(className)) return {};
    return Adopt(made);
}

JavaRef JniJavaBridge::FindClass(std::string_view className) {
    jstring name = String(className);
    jobject cls = env_->CallStaticObjectMethod(bridge_, Method(jni_bridge::kFindClass), name);
    env_->DeleteLocalRef(name);
    if (Failed(className)) return {};
    return Adopt(cls);
}

// An empty result can mean that Java returned null, that the method is void or that it threw; only
// the log tells the last case apart.
JavaValue JniJavaBridge::Call(JavaRef target, std::string_view method,
                              const std::vector<JavaValue>& args, JavaType returns) {
    jstring name = String(method);
    jobjectArray array = Array(args);
    jobject result =
        env_->CallStaticObjectMethod(bridge_, Method(jni_bridge::kCall), Get(target), name, array);
    env_->DeleteLocalRef(name);
    env_->DeleteLocalRef(array);
    if (Failed(method)) return {};
    return Unbox(result, returns);
}

JavaValue JniJavaBridge::CallStatic(JavaRef cls, std::string_view method,
                                    const std::vector<JavaValue>& args, JavaType returns) {
    jstring name = String(method);
    jobjectArray array = Array(args);
    jobject result = env_->CallStaticObjectMethod(bridge_, Method(jni_bridge::kCallStatic),
                                                  Get(cls), name, array);
    env_->DeleteLocalRef(name);
    env_->DeleteLocalRef(array);
    if (Failed(method)) return {};
    return Unbox(result, returns);
}

// Fields need no argument array; the value comes back boxed and goes through Unbox like a call's
// result.
JavaValue JniJavaBridge::GetField(JavaRef target, std::string_view field, JavaType type) {
    jstring name = String(field);
    jobject value =
        env_->CallStaticObjectMethod(bridge_, Method(jni_bridge::kGetField), Get(target), name);
    env_->DeleteLocalRef(name);
    if (Failed(field)) return {};
    return Unbox(value, type);
}

JavaValue JniJavaBridge::GetStatic(JavaRef cls, std::string_view field, JavaType type) {
    jstring name = String(field);
    jobject value =
        env_->CallStaticObjectMethod(bridge_, Method(jni_bridge::kGetStatic), Get(cls), name);
    env_->DeleteLocalRef(name);
    if (Failed(field)) return {};
    return Unbox(value, type);
}

// The callback is stored before Java hears of its number, because the UI thread may run it before
// this call returns. The lock is let go first, so that RunCallback can take it meanwhile.
void JniJavaBridge::RunOnUiThread(JavaRef activity, std::function<void()> callback) {
    jlong id = 0;
    {
        std::lock_guard lock(g_callbackMutex);
        id = g_nextCallback++;
        g_callbacks.emplace(id, std::move(callback));
    }
    env_->CallStaticVoidMethod(bridge_, Method(jni_bridge::kRunOnUiThread), Get(activity), id);
    if (Failed("runOnUiThread")) {
        std::lock_guard lock(g_callbackMutex);
        // Java did not accept the number, so the entry would otherwise stay in the map for good.
        g_callbacks.erase(id);
    }
}

// Static, because the number alone finds the callback and no bridge is needed. Whatever the
// callback captured must therefore still be alive when the UI thread gets to it, even if the
// bridge is gone.
void JniJavaBridge::RunCallback(jlong id) {
    std::function<void()> callback;
    {
        std::lock_guard lock(g_callbackMutex);
        auto it = g_callbacks.find(id);
        if (it == g_callbacks.end()) return;
        callback = std::move(it->second);
        g_callbacks.erase(it);
    }
    // Runs outside the lock, so a slow callback does not hold up a thread that queues another.
    callback();
}

std::string JniJavaBridge::OperatingSystem() {
    jobject text = env_->CallStaticObjectMethod(bridge_, Method(jni_bridge::kOperatingSystem));
    if (Failed("operatingSystem")) return {};
    return AsString(Unbox(text, JavaType::String));
}

}  // namespace rg::game

// NativeBridge.nativeRunCallback(long): the UI thread runs a queued callback.
extern "C" JNIEXPORT void JNICALL Java_org_rearguard_game_NativeBridge_nativeRunCallback(JNIEnv*,
                                                                                         jclass,
                                                                                         jlong id) {
    rg::game::JniJavaBridge::RunCallback(id);
}
