#pragma once
// Java bridge for tests: every operation becomes one line of `calls`, e.g.
//   new android.content.Intent() -> #2
//   #2.setAction("android.intent.action.SEND")
//   static android.content.Intent.createChooser(#2, "Share to") -> #4
// so a test can compare the exact Android call sequence. Results come from
// `respond` when it returns a value, else a neutral one (a fresh object
// handle for object results, 0, false or "").
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/services/native/JavaBridge.h"

namespace rg::game {

class RecordingJavaBridge : public JavaBridge {
  public:
    struct Request {
        bool isStatic = false;
        bool isField = false;
        JavaRef target;
        std::string className;  // of the target, when it was created by name
        std::string member;
        std::vector<JavaValue> args;
        JavaType returns = JavaType::Void;
    };

    JavaRef NewObject(std::string_view className, const std::vector<JavaValue>& args) override;
    JavaRef FindClass(std::string_view className) override;
    JavaValue Call(JavaRef target, std::string_view method, const std::vector<JavaValue>& args,
                   JavaType returns) override;
    JavaValue CallStatic(JavaRef cls, std::string_view method, const std::vector<JavaValue>& args,
                         JavaType returns) override;
    JavaValue GetField(JavaRef target, std::string_view field, JavaType type) override;
    JavaValue GetStatic(JavaRef cls, std::string_view field, JavaType type) override;
    void RunOnUiThread(JavaRef activity, std::function<void()> callback) override;
    void Release(JavaRef ref) override;
    std::string OperatingSystem() override;

    // The class name a handle was made from ("" for returned objects).
    std::string ClassOf(JavaRef ref) const;

    std::vector<std::string> calls;
    std::function<std::optional<JavaValue>(const Request&)> respond;
    std::string operatingSystem = "Android OS 8.0.0 / API-26 (OPR6.170623.013/4283548)";
    int operatingSystemReads = 0;

  private:
    JavaValue Answer(Request request, std::string line);
    JavaRef NewRef(std::string className);

    std::vector<std::string> classes_{""};  // index = handle id
};

}  // namespace rg::game
