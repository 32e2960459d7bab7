#pragma once
// The Android implementation of JavaBridge, over JNI. Every call goes through
// one small Java class of ours (android/src/org/rearguard/game/NativeBridge.java)
// that finds constructors, methods and fields by name with reflection and
// picks the overload that the boxed arguments fit, so the C++ side needs no
// per-method signatures. Handles are JNI global references kept in a table.
//
// Built for Android only; the host type-checks it against the JDK's jni.h
// (tests/android).
#include <jni.h>

#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "game/services/native/JavaBridge.h"

namespace rg::game {

// The Java methods the bridge calls: name and JNI signature, checked against
// the Java source by tests/android.
struct JniMethod {
    const char* name;
    const char* signature;
};
namespace jni_bridge {
inline constexpr const char* kClass = "org/rearguard/game/NativeBridge";
inline constexpr JniMethod kNewObject{"newObject",
                                      "(Ljava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;"};
inline constexpr JniMethod kFindClass{"findClass", "(Ljava/lang/String;)Ljava/lang/Class;"};
inline constexpr JniMethod kCall{
    "call", "(Ljava/lang/Object;Ljava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;"};
inline constexpr JniMethod kCallStatic{
    "callStatic", "(Ljava/lang/Class;Ljava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;"};
inline constexpr JniMethod kGetField{"getField",
                                     "(Ljava/lang/Object;Ljava/lang/String;)Ljava/lang/Object;"};
inline constexpr JniMethod kGetStatic{"getStatic",
                                      "(Ljava/lang/Class;Ljava/lang/String;)Ljava/lang/Object;"};
inline constexpr JniMethod kRunOnUiThread{"runOnUiThread", "(Ljava/lang/Object;J)V"};
inline constexpr JniMethod kOperatingSystem{"operatingSystem", "()Ljava/lang/String;"};
// Implemented here, called by Java on the UI thread.
inline constexpr JniMethod kNativeRunCallback{"nativeRunCallback", "(J)V"};
}  // namespace jni_bridge

class JniJavaBridge : public JavaBridge {
  public:
    // `env` belongs to the game's thread; `bridgeClass` is a local or global
    // reference to NativeBridge (found through the app's class loader).
    JniJavaBridge(JNIEnv* env, jclass bridgeClass);
    ~JniJavaBridge() override;

    JavaRef NewObject(std::string_view className, const std::vector<JavaValue>& args) override;
    JavaRef FindClass(std::string_view className) override;
    void Release(JavaRef ref) override;
    JavaValue Call(JavaRef target, std::string_view method, const std::vector<JavaValue>& args,
                   JavaType returns) override;
    JavaValue CallStatic(JavaRef cls, std::string_view method, const std::vector<JavaValue>& args,
                         JavaType returns) override;
    JavaValue GetField(JavaRef target, std::string_view field, JavaType type) override;
    JavaValue GetStatic(JavaRef cls, std::string_view field, JavaType type) override;
    void RunOnUiThread(JavaRef activity, std::function<void()> callback) override;
    std::string OperatingSystem() override;

    // Adopts a Java object (say, the activity) as a handle.
    JavaRef Adopt(jobject object);
    // Runs and forgets the callback queued under `id` (from nativeRunCallback).
    static void RunCallback(jlong id);

  private:
    jobject Get(JavaRef ref) const;
    jmethodID Method(const JniMethod& m) const;
    jstring String(std::string_view s) const;
    jobject Box(const JavaValue& v);
    jobjectArray Array(const std::vector<JavaValue>& args);
    JavaValue Unbox(jobject value, JavaType type);
    // Clears (and logs) a pending Java exception; true when there was one.
    bool Failed(std::string_view what) const;

    JNIEnv* env_;  // the Java VM's, for the game thread that made the bridge
    jclass bridge_;
    std::vector<jobject> refs_{nullptr};  // index 0 is null
    std::vector<int> freeIds_;            // released slots, reused first
};

}  // namespace rg::game
