/*
 * Carries out store, package, toast and share requests as chains of small bridge calls, where the
 * handle returned by one call feeds the next. A lazily made instance holds the bridge by reference
 * and the activity handle read at construction, and the operations launch or query through that
 * activity. Sharing is the longest chain, since a picture must become an entry in the media store
 * before an intent can point to it.
 */
#include "game/services/native/PelAndroidNative.h"

#include "game/services/Services.h"

namespace rg::game {

namespace {
std::unique_ptr<PelAndroidNative>& Slot() {
    static std::unique_ptr<PelAndroidNative> instance;
    return instance;
}
constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kActionSend = "android.intent.action.SEND";
constexpr const char* kExtraText = "android.intent.extra.TEXT";
constexpr const char* kExtraStream = "android.intent.extra.STREAM";
constexpr const char* kChooserTitle = "Share to";
}  // namespace

PelAndroidNative& PelAndroidNative::Instance() {
    // The bridge is bound on first use, so installing another one has no effect here until
    // ResetForTests drops the instance.
    if (!Slot()) Slot() = std::make_unique<PelAndroidNative>(Services::Bridge());
    return *Slot();
}

void PelAndroidNative::ResetForTests() { Slot().reset(); }

PelAndroidNative::PelAndroidNative(JavaBridge& bridge) : bridge_(bridge) {
    // The activity is read once, here; later operations use this handle and do not ask the player
    // class again.
    currentActivity = AndroidJavaClass(bridge, kPlayerClass).GetStaticObject("currentActivity");
}

void PelAndroidNative::OpenAPPinMarket(const std::string& appid) {
    const std::string link = "market://details?id=" + appid;
    // The action text comes from a static field of Intent and the address must be parsed into a
    // Uri object, so both are ready before the intent is constructed from them.
    AndroidJavaClass intentClass(bridge_, kIntent);
    const std::string action = intentClass.GetStaticString("ACTION_VIEW");
    AndroidJavaClass uriClass(bridge_, "android.net.Uri");
    AndroidJavaObject uri = uriClass.CallStaticObject("parse", link);
    AndroidJavaObject intent(bridge_, kIntent, action, uri);
    currentActivity.Call("startActivity", intent);
}

// Fetches the installed packages one by one over the bridge and stops at the first exact match of
// the package name. A list of size 0 gives false.
bool PelAndroidNative::JudgeHaveApp(const std::string& pageName) {
    AndroidJavaObject packageManager = currentActivity.CallObject("getPackageManager");
    AndroidJavaObject packages = packageManager.CallObject("getInstalledPackages", int32_t{0});
    const int32_t size = packages.CallInt("size");
    for (int32_t i = 0; i < size; ++i) {
        AndroidJavaObject info = packages.CallObject("get", i);
        if (info.GetString("packageName") == pageName) return true;
    }
    return false;
}

void PelAndroidNative::MakeToast(const std::string& info) {
    AndroidJavaObject activity = currentActivity;
    JavaBridge& bridge = bridge_;
    // A toast has to be made on a thread with a looper, hence the UI thread. The callback may run
    // after this method returns, so it copies the activity handle and the text; the bridge is
    // captured by reference and must outlive it.
    bridge_.RunOnUiThread(activity.ref(), [&bridge, activity, info] {
        AndroidJavaClass toastClass(bridge, "android.widget.Toast");
        const int32_t length = toastClass.GetStaticInt("LENGTH_LONG");
        AndroidJavaObject toast = toastClass.CallStaticObject("makeText", activity, info, length);
        toast.Call("show");
    });
}

// A null picture means a plain-text share that ends early. Otherwise the pixels go through PNG,
// Base64 text, a Java byte array and a bitmap into the media store, and the resulting Uri is
// attached to the intent.
void PelAndroidNative::NativeShare(const std::string& shareText, const SharePicture* shareTexture) {
    if (!shareTexture) {
        AndroidJavaObject intent(bridge_, kIntent);
        intent.Call("setAction", kActionSend);
        intent.Call("setType", "text/plain");
        intent.Call("putExtra", kExtraText, shareText);
        AndroidJavaClass intentClass(bridge_, kIntent);
        AndroidJavaObject chooser =
            intentClass.CallStaticObject("createChooser", intent, kChooserTitle);
        currentActivity.Call("startActivity", chooser);
        return;
    }
    const std::string name = shareTexture->name.empty() ? "ShareImage" : shareTexture->name;
    const std::vector<uint8_t> png = EncodePng(*shareTexture);
    AndroidJavaClass base64(bridge_, "android.util.Base64");
    // JavaValue has no byte-array alternative, so the PNG crosses as Base64 text and is decoded on
    // the Java side.
    AndroidJavaObject bytes = base64.CallStaticObject("decode", Base64Encode(png), int32_t{0});
    AndroidJavaClass bitmapFactory(bridge_, "android.graphics.BitmapFactory");
    // The length is that of the PNG itself, not of its longer Base64 text, because `bytes` is
    // already decoded.
    AndroidJavaObject bitmap = bitmapFactory.CallStaticObject("decodeByteArray", bytes, int32_t{0},
                                                              static_cast<int32_t>(png.size()));
    AndroidJavaObject resolver = currentActivity.CallObject("getContentResolver");
    AndroidJavaClass media(bridge_, "android.provider.MediaStore$Images$Media");
    // insertImage returns the new entry's address as a string, so the call asks for
    // JavaType::String. A result of another type becomes an empty address through AsString.
    const std::string address = AsString(
        bridge_.CallStatic(media.ref(), "insertImage",
                           java_detail::Args(resolver, bitmap, name, ""), JavaType::String));
    AndroidJavaObject uri =
        AndroidJavaClass(bridge_, "android.net.Uri").CallStaticObject("parse", address);
    AndroidJavaObject intent(bridge_, kIntent);
    intent.Call("setAction", kActionSend);
    intent.Call("setType", "image/*");
    // The stream extra takes the Uri object, not its text; the message travels beside it as a
    // separate extra.
    intent.Call("putExtra", kExtraStream, uri);
    intent.Call("putExtra", kExtraText, shareText);
    AndroidJavaClass intentClass(bridge_, kIntent);
    AndroidJavaObject chooser =
        intentClass.CallStaticObject("createChooser", intent, kChooserTitle);
    currentActivity.Call("startActivity", chooser);
}

}  // namespace rg::game
