/*
 * Stands in for the Java side by handing out handles that are indexes into a growing list of class
 * names, and by logging operations as text. Method calls and field reads, static or not, are
 * packed into a Request and pass through Answer, which picks the result, adds it to the line and
 * logs it. Object creation and class lookup bypass Answer, so `respond` cannot change them.
 * Reading the operating-system text raises a counter and logs nothing.
 */
#include "game/services/native/RecordingJavaBridge.h"

namespace rg::game {

namespace {
std::string ArgList(const std::vector<JavaValue>& args) {
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + Describe(args[i]);
    return out;
}
}  // namespace

// The list starts with one empty entry at index 0, so the first handle is #1 and a new handle is
// never null. Ids are not reused, even after Release, which keeps the numbers in a logged sequence
// predictable.
JavaRef RecordingJavaBridge::NewRef(std::string className) {
    classes_.push_back(std::move(className));
    return JavaRef{static_cast<int>(classes_.size() - 1)};
}

std::string RecordingJavaBridge::ClassOf(JavaRef ref) const {
    // Null and unknown ids give "", and so do the handles Answer makes, because they are
    // registered without a name.
    return ref.id > 0 && ref.id < static_cast<int>(classes_.size()) ? classes_[ref.id] : "";
}

JavaRef RecordingJavaBridge::NewObject(std::string_view className,
                                       const std::vector<JavaValue>& args) {
    const JavaRef ref = NewRef(std::string(className));
    calls.push_back("new " + std::string(className) + "(" + ArgList(args) + ") -> #" +
                    std::to_string(ref.id));
    return ref;
}

JavaRef RecordingJavaBridge::FindClass(std::string_view className) {
    const JavaRef ref = NewRef(std::string(className));
    calls.push_back("class " + std::string(className) + " -> #" + std::to_string(ref.id));
    return ref;
}

void RecordingJavaBridge::Release(JavaRef ref) {
    // Only the log changes: the entry stays in the list, so ClassOf still answers for a released
    // handle.
    if (ref) calls.push_back("release " + Describe(ref));
}

JavaValue RecordingJavaBridge::Answer(Request request, std::string line) {
    // An unset `respond` counts as no answer. A value it does return is used as it is, without a
    // check against the requested type.
    std::optional<JavaValue> answer = respond ? respond(request) : std::nullopt;
    JavaValue value;
    if (answer) {
        value = *answer;
    } else {
        switch (request.returns) {
            case JavaType::Object:
                // Each unanswered object request gets a new handle, so reading the same field
                // twice may log #2 and then #3.
                value = NewRef("");
                break;
            case JavaType::Int:
                value = int32_t{0};
                break;
            case JavaType::Long:
                value = int64_t{0};
                break;
            case JavaType::Bool:
                value = false;
                break;
            case JavaType::Double:
                value = 0.0;
                break;
            case JavaType::String:
                value = std::string();
                break;
            case JavaType::Void:
                break;
        }
    }
    // A void call is logged without an arrow, even if `respond` supplied a value. Defaults show
    // their type: an Int ends in "-> 0", a Long in "-> 0L".
    if (request.returns != JavaType::Void) line += " -> " + Describe(value);
    // Logged after `respond` has run, so lines from a responder that itself uses the bridge come
    // before this one.
    calls.push_back(std::move(line));
    return value;
}

JavaValue RecordingJavaBridge::Call(JavaRef target, std::string_view method,
                                    const std::vector<JavaValue>& args, JavaType returns) {
    Request r{false, false, target, ClassOf(target), std::string(method), args, returns};
    // The line is built from the parameters, not from `r`: argument evaluation order is not fixed,
    // and `r` may already have been moved from.
    return Answer(std::move(r),
                  Describe(target) + "." + std::string(method) + "(" + ArgList(args) + ")");
}

JavaValue RecordingJavaBridge::CallStatic(JavaRef cls, std::string_view method,
                                          const std::vector<JavaValue>& args, JavaType returns) {
    Request r{true, false, cls, ClassOf(cls), std::string(method), args, returns};
    // Static lines name the class instead of the handle, so they read the same whatever id
    // FindClass gave out.
    return Answer(std::move(r),
                  "static " + ClassOf(cls) + "." + std::string(method) + "(" + ArgList(args) + ")");
}

JavaValue RecordingJavaBridge::GetField(JavaRef target, std::string_view field, JavaType type) {
    Request r{false, true, target, ClassOf(target), std::string(field), {}, type};
    return Answer(std::move(r), Describe(target) + "." + std::string(field));
}

JavaValue RecordingJavaBridge::GetStatic(JavaRef cls, std::string_view field, JavaType type) {
    Request r{true, true, cls, ClassOf(cls), std::string(field), {}, type};
    return Answer(std::move(r), "static " + ClassOf(cls) + "." + std::string(field));
}

void RecordingJavaBridge::RunOnUiThread(JavaRef activity, std::function<void()> callback) {
    calls.push_back(Describe(activity) + ".runOnUiThread");
    // Runs at once on the calling thread, so the callback's own lines follow the one above and are
    // complete when this returns.
    if (callback) callback();
}

std::string RecordingJavaBridge::OperatingSystem() {
    // The count shows whether a caller keeps the text's result, as AndroidSDKVersion does, or asks
    // again.
    ++operatingSystemReads;
    return operatingSystem;
}

}  // namespace rg::game
