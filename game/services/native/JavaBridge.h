#pragma once
// The engine's bridge to the Android runtime, as the game's native calls use
// it: object and class handles, instance and static calls, fields and static
// fields, and running a callback on the activity's UI thread. Values cross
// the bridge as JavaValue. On Android a JNI implementation sits behind it;
// desktop builds use one that performs desktop equivalents, tests one that
// records every call.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rg::game {

// A handle of a Java object or class on the other side; 0 is null.
struct JavaRef {
    int id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const JavaRef&) const = default;
};

using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, JavaRef,
                               std::vector<int64_t>, std::vector<int32_t>>;

// What a call is expected to return, so a bridge can convert its result.
enum class JavaType { Void, Bool, Int, Long, Double, String, Object };

class JavaBridge {
  public:
    virtual ~JavaBridge() = default;

    virtual JavaRef NewObject(std::string_view className, const std::vector<JavaValue>& args) = 0;
    virtual JavaRef FindClass(std::string_view className) = 0;
    virtual JavaValue Call(JavaRef target, std::string_view method,
                           const std::vector<JavaValue>& args, JavaType returns) = 0;
    virtual JavaValue CallStatic(JavaRef cls, std::string_view method,
                                 const std::vector<JavaValue>& args, JavaType returns) = 0;
    virtual JavaValue GetField(JavaRef target, std::string_view field, JavaType type) = 0;
    virtual JavaValue GetStatic(JavaRef cls, std::string_view field, JavaType type) = 0;
    virtual void RunOnUiThread(JavaRef activity, std::function<void()> callback) = 0;
    // Lets go of a handle the game no longer uses (null is ignored). The
    // handle must not be used again; the bridge may give its id out anew.
    virtual void Release(JavaRef ref) = 0;
    // The system's operating-system description text.
    virtual std::string OperatingSystem() = 0;
};

// Reads a JavaValue as a type, with a neutral value on mismatch.
int64_t AsLong(const JavaValue& v);
int32_t AsInt(const JavaValue& v);
bool AsBool(const JavaValue& v);
std::string AsString(const JavaValue& v);
JavaRef AsObject(const JavaValue& v);
// "text" quoted, numbers as written, objects as "#id", arrays as [a, b].
std::string Describe(const JavaValue& v);

}  // namespace rg::game
