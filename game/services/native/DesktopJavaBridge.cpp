/*
 * Imitates the Java side with a table of small records: a JavaRef is an index into objects_, and a
 * record's kind says which class it stands for. Creating calls add records, and later calls look
 * them up and choose their action by kind and method name. A share, for example, builds an intent,
 * wraps it in a chooser and hands it to startActivity, which ends in the clipboard and a toast.
 * Slot 0 is taken from the start, so id 0 can serve as null. What matches no case ends in Unknown.
 */
#include "game/services/native/DesktopJavaBridge.h"

#include <algorithm>
#include <fstream>

#include "engine/core/Log.h"
#include "game/core/text/PlayerLanguage.h"
#include "game/services/native/DesktopToasts.h"
#include "game/services/native/PelAndroidNative.h"
#include "game/services/native/SharePicture.h"

namespace rg::game {

namespace {

constexpr const char* kActivity = "android.app.Activity";
constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kActionView = "android.intent.action.VIEW";
constexpr const char* kActionSend = "android.intent.action.SEND";

// The prefix keeps a class handle apart from an instance of that class, so static and instance
// calls cannot match each other's cases.
std::string ClassName(std::string_view name) { return "class:" + std::string(name); }

// A picture name from the game becomes a plain file name.
std::string SafeFileName(const std::string& name) {
    // Works byte by byte: "my pic/1" becomes "my_pic_1". The cast is needed because isalnum is
    // undefined for negative char values.
    std::string out;
    for (char c : name)
        out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    if (out.empty()) out = "ShareImage";
    // The cut leaves room for the number and ".png" that SavePicture adds.
    return out.substr(0, 64);
}

// For {0, 200, 100, 300} the result is 200 + 300 = 500. A list of one entry or none gives 0.
int64_t Sum(const std::vector<int64_t>& pattern) {
    // Entries alternate wait, vibrate, wait, ...: the odd ones vibrate.
    int64_t total = 0;
    for (size_t i = 1; i < pattern.size(); i += 2) total += pattern[i];
    return total;
}

}  // namespace

DesktopJavaBridge::Object DesktopJavaBridge::Of(std::string kind) {
    Object object;
    object.kind = std::move(kind);
    return object;
}

DesktopJavaBridge::DesktopJavaBridge(std::filesystem::path dataDir, UrlHandler& urls)
    : dataDir_(std::move(dataDir)), urls_(urls) {
    // Each copy replaces the whole file. A folder that could not be created shows up as a stream
    // that fails to open, which returns false.
    clipboard_ = [this](const std::string& text) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir_, ec);
        std::ofstream out(dataDir_ / "clipboard.txt", std::ios::binary | std::ios::trunc);
        out << text;
        return bool(out);
    };
}

// Reuses the most recently released slot before growing the table, so an id is unique only among
// live objects.
JavaRef DesktopJavaBridge::Make(Object object) {
    if (!freeIds_.empty()) {
        const int id = freeIds_.back();
        freeIds_.pop_back();
        objects_[size_t(id)] = std::move(object);
        return JavaRef{id};
    }
    objects_.push_back(std::move(object));
    return JavaRef{static_cast<int>(objects_.size() - 1)};
}

void DesktopJavaBridge::Release(JavaRef ref) {
    Object* object = Find(ref);
    // Without this check a second release would list the id twice in freeIds_, and two later
    // objects would share one slot.
    if (!object || object->kind.empty()) return;  // null, unknown or already released
    *object = Object{};
    freeIds_.push_back(ref.id);
}

DesktopJavaBridge::Object* DesktopJavaBridge::Find(JavaRef ref) {
    // Covers null and out-of-range ids. A released id still in range gives an emptied record with
    // a blank kind, not nullptr.
    if (ref.id <= 0 || ref.id >= static_cast<int>(objects_.size())) return nullptr;
    return &objects_[ref.id];
}

JavaValue DesktopJavaBridge::Unknown(const std::string& what) {
    // The insert succeeds only the first time a name is seen, which keeps a call repeated every
    // frame from filling the log.
    if (reported_.insert(what).second)
        log::Info("desktop bridge: no desktop equivalent for {}", what);
    return {};
}

JavaRef DesktopJavaBridge::NewObject(std::string_view className,
                                     const std::vector<JavaValue>& args) {
    Object object;
    object.kind = std::string(className);
    // An intent keeps its action and the handle of its data. Constructor arguments of other
    // classes are dropped.
    if (className == kIntent) {
        if (!args.empty()) object.text = AsString(args[0]);
        if (args.size() > 1) object.inner = AsObject(args[1]);
    }
    return Make(std::move(object));
}

JavaRef DesktopJavaBridge::FindClass(std::string_view className) {
    return Make(Of(ClassName(className)));
}

JavaValue DesktopJavaBridge::GetStatic(JavaRef cls, std::string_view field, JavaType) {
    const Object* c = Find(cls);
    // An unknown handle gives a blank kind, which matches no case and falls through to Unknown.
    const std::string kind = c ? c->kind : "";
    if (kind == ClassName(PelAndroidNative::kPlayerClass) && field == "currentActivity") {
        return Make(Of(kActivity));
    }
    if (kind == ClassName(kIntent) && field == "ACTION_VIEW") return std::string(kActionView);
    if (kind == ClassName("android.widget.Toast") && field == "LENGTH_LONG") return int32_t{1};
    return Unknown(kind + "." + std::string(field));
}

// No instance field has a desktop equivalent, so every read is reported and gives null.
JavaValue DesktopJavaBridge::GetField(JavaRef target, std::string_view field, JavaType) {
    const Object* o = Find(target);
    return Unknown((o ? o->kind : "null") + "." + std::string(field));
}

JavaValue DesktopJavaBridge::CallStatic(JavaRef cls, std::string_view method,
                                        const std::vector<JavaValue>& a, JavaType) {
    const Object* c = Find(cls);
    const std::string kind = c ? c->kind : "";
    // An argument the caller left out reads as an empty value. The static keeps the returned
    // reference valid after the lambda ends.
    auto arg = [&](size_t i) -> const JavaValue& {
        static const JavaValue none;
        return i < a.size() ? a[i] : none;
    };
    if (kind == ClassName("android.net.Uri") && method == "parse") {
        Object uri = Of("android.net.Uri");
        uri.text = AsString(arg(0));
        return Make(std::move(uri));
    }
    // The chooser holds only the handle of its intent, so that intent must not be released before
    // startActivity has followed it.
    if (kind == ClassName(kIntent) && method == "createChooser") {
        Object chooser = Of("chooser");
        chooser.inner = AsObject(arg(0));
        chooser.text = AsString(arg(1));
        return Make(std::move(chooser));
    }
    if (kind == ClassName("android.widget.Toast") && method == "makeText") {
        Object toast = Of("android.widget.Toast");
        // The text is the second argument, after the context; the duration is not used.
        toast.text = AsString(arg(1));
        return Make(std::move(toast));
    }
    if (kind == ClassName("android.util.Base64") && method == "decode") {
        Object bytes = Of("byte[]");
        if (!Base64Decode(AsString(arg(0)), bytes.bytes)) return {};
        return Make(std::move(bytes));
    }
    if (kind == ClassName("android.graphics.BitmapFactory") && method == "decodeByteArray") {
        const Object* bytes = Find(AsObject(arg(0)));
        if (!bytes) return {};
        Object bitmap = Of("android.graphics.Bitmap");
        // Nothing is decoded: the bitmap carries the encoded bytes unchanged, and SavePicture
        // later writes those same bytes to the file.
        bitmap.bytes = bytes->bytes;
        return Make(std::move(bitmap));
    }
    if (kind == ClassName("android.provider.MediaStore$Images$Media") && method == "insertImage") {
        const Object* bitmap = Find(AsObject(arg(1)));
        if (!bitmap) return {};
        // The arguments are resolver, bitmap and name. A failed save gives an empty string, while
        // an unknown bitmap gives null.
        return SavePicture(*bitmap, AsString(arg(2)));
    }
    if (kind == ClassName("android.os.VibrationEffect") && method == "createOneShot") {
        Object effect = Of("android.os.VibrationEffect");
        effect.haptic = {AsLong(arg(0)), AsInt(arg(1)), false};
        return Make(std::move(effect));
    }
    // Timings {0, 200, 100, 300} with amplitudes {0, 80, 0, 200} are recorded as 500 ms at
    // strength 200, the peak. Without an amplitude array, as when the second argument is a repeat
    // index, the strength is 255.
    if (kind == ClassName("android.os.VibrationEffect") && method == "createWaveform") {
        Object effect = Of("android.os.VibrationEffect");
        const auto* pattern = std::get_if<std::vector<int64_t>>(&arg(0));
        const auto* amplitudes = std::get_if<std::vector<int32_t>>(&arg(1));
        effect.haptic.pattern = true;
        effect.haptic.milliseconds = pattern ? Sum(*pattern) : 0;
        effect.haptic.strength = amplitudes && !amplitudes->empty()
                                     ? *std::max_element(amplitudes->begin(), amplitudes->end())
                                     : 255;
        return Make(std::move(effect));
    }
    return Unknown(kind + "." + std::string(method));
}

JavaValue DesktopJavaBridge::Call(JavaRef target, std::string_view method,
                                  const std::vector<JavaValue>& a, JavaType) {
    Object* o = Find(target);
    // Only null and out-of-range handles stop here. A released one goes on with a blank kind and
    // is reported at the end.
    if (!o) return Unknown("a call on null: " + std::string(method));
    const std::string kind = o->kind;
    auto arg = [&](size_t i) -> const JavaValue& {
        static const JavaValue none;
        return i < a.size() ? a[i] : none;
    };
    if (kind == kActivity) {
        if (method == "startActivity") {
            StartActivity(AsObject(arg(0)));
            return {};
        }
        if (method == "getPackageManager") return Make(Of("android.content.pm.PackageManager"));
        if (method == "getContentResolver") return Make(Of("android.content.ContentResolver"));
        if (method == "getSystemService" && AsString(arg(0)) == "vibrator")
            return Make(Of("android.os.Vibrator"));
    }
    if (kind == "android.content.pm.PackageManager" && method == "getInstalledPackages") {
        return Make(Of("java.util.List"));  // a desktop has no Android apps installed
    }
    // Zero packages means a caller's search loop never runs, so the app it looks for counts as not
    // installed.
    if (kind == "java.util.List" && method == "size") return int32_t{0};
    // Setters change the record in place. Java's return the intent itself, but these give null, so
    // callers must go on using their own handle.
    if (kind == kIntent) {
        if (method == "setAction")
            o->text = AsString(arg(0));
        else if (method == "setType")
            o->type = AsString(arg(0));
        else if (method == "putExtra")
            o->extras[AsString(arg(0))] = arg(1);
        else
            return Unknown(kind + "." + std::string(method));
        return {};
    }
    if (kind == "android.widget.Toast" && method == "show") {
        DesktopToasts::Show(o->text);
        return {};
    }
    if (kind == "android.os.Vibrator") {
        if (method == "cancel") return {};
        if (method == "vibrate") {
            // The argument's type picks the form: an array is a pattern, an object handle is an
            // effect prepared by VibrationEffect, and the rest is a duration, so a plain 250 is
            // recorded as 250 ms at 255.
            if (const auto* pattern = std::get_if<std::vector<int64_t>>(&arg(0))) {
                Vibrate({Sum(*pattern), 255, true});
            } else if (const Object* effect = Find(AsObject(arg(0)))) {
                Vibrate(effect->haptic);
            } else {
                Vibrate({AsLong(arg(0)), 255, false});
            }
            return {};
        }
    }
    return Unknown(kind + "." + std::string(method));
}

void DesktopJavaBridge::RunOnUiThread(JavaRef, std::function<void()> callback) {
    // The frame loop is the desktop's only UI thread.
    if (callback) callback();
}

void DesktopJavaBridge::StartActivity(JavaRef intentRef) {
    const Object* intent = Find(intentRef);
    // Unwraps one chooser layer, so a share behaves the same with or without it. The chooser's
    // title is not shown.
    if (intent && intent->kind == "chooser") intent = Find(intent->inner);
    if (!intent) return;
    // A view intent whose data handle is null opens nothing and logs nothing.
    if (intent->text == kActionView) {
        const Object* uri = Find(intent->inner);
        if (uri) urls_.OpenURL(uri->text);
        return;
    }
    if (intent->text == kActionSend) {
        Share(*intent);
        return;
    }
    // Called for its log entry alone; the null it returns is not needed.
    Unknown("an intent with action " + intent->text);
}

void DesktopJavaBridge::Share(const Object& intent) {
    std::string text;
    if (auto it = intent.extras.find("android.intent.extra.TEXT"); it != intent.extras.end())
        text = AsString(it->second);
    std::string picture;
    if (auto it = intent.extras.find("android.intent.extra.STREAM"); it != intent.extras.end()) {
        // The stream extra is a handle to a Uri record. The picture file itself is not touched
        // here, only named in the toast.
        if (const Object* uri = Find(AsObject(it->second))) picture = uri->text;
    }
    // With no clipboard function set, the copy counts as failed and the toast says so. An intent
    // without text still copies an empty string.
    const bool copied = clipboard_ && clipboard_(text);
    std::string message = copied ? InPlayerLanguage("Copied to the clipboard, ready to share",
                                                    "已复制到剪贴板，可以分享了")
                                 : InPlayerLanguage("Could not copy the text", "无法复制文字");
    if (!picture.empty())
        message += InPlayerLanguage("; picture saved as ", "；图片已保存为 ") + picture;
    DesktopToasts::Show(message);
}

void DesktopJavaBridge::Vibrate(const HapticEvent& event) {
    // Recorded before the rumble runs, so a callback that reads haptics() finds its own event
    // last.
    haptics_.push_back(event);
    log::Info("haptic: {} ms at strength {}{}", event.milliseconds, event.strength,
              event.pattern ? " (pattern)" : "");
    if (rumble_) rumble_(event);
}

std::string DesktopJavaBridge::SavePicture(const Object& bitmap, const std::string& name) {
    std::error_code ec;
    const auto folder = dataDir_ / "Pictures";
    std::filesystem::create_directories(folder, ec);
    auto file = folder / (SafeFileName(name) + ".png");
    // Existing pictures are kept: a name already used goes from "Pic.png" to "Pic-2.png", then
    // "Pic-3.png". If the check itself fails, exists returns false and the loop ends.
    for (int n = 2; std::filesystem::exists(file, ec); ++n) {
        file = folder / (SafeFileName(name) + "-" + std::to_string(n) + ".png");
    }
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bitmap.bytes.data()),
              static_cast<std::streamsize>(bitmap.bytes.size()));
    if (!out) {
        log::Warn("media store: could not save '{}'", file.string());
        return {};
    }
    // Only pictures that passed the stream check are listed, and the returned text is what
    // Uri.parse can later turn into a share's stream.
    pictures_.push_back(file);
    return "file://" + file.string();
}

}  // namespace rg::game
