/*
 * Follows the game's native calls down to the platform. The Android side runs against a bridge
 * that records each call as a line of text and numbers the objects it returns as #1, #2 and so on,
 * so a test can compare whole call sequences and see which result is passed on where. Plain tests
 * cover the parsing of the API level and the rule for addresses. The last group installs the
 * desktop bridge, where the same calls end as clipboard text, toasts, saved pictures and recorded
 * haptics. Looked-up objects are kept between calls, so a test's earlier calls shape its later
 * ones.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <set>

#include "game/services/native/ApiLevel.h"
#include "game/services/native/DesktopJavaBridge.h"
#include "game/services/native/DesktopToasts.h"
#include "game/services/native/OrbVibrationManager.h"
#include "game/services/native/PelAndroidNative.h"
#include "game/services/native/UrlHandler.h"
#include "tests/game/services/ServiceFixture.h"

namespace rg::game {
namespace {

using Calls = std::vector<std::string>;

// The calls after the first `skip` ones (the start-up lookups).
Calls After(const Calls& calls, size_t skip) {
    // The clamp gives an empty list when there are fewer calls than skip: two calls with a skip of
    // 3 start at the end, not past it.
    return Calls(calls.begin() + std::min(skip, calls.size()), calls.end());
}

class NativeBridgeTest : public test::ServiceFixture {
  protected:
    // Reads the fixture's services on each call, so it follows a set that was installed anew.
    RecordingJavaBridge& bridge() { return *services.bridge; }
};

// The chooser #5 is what gets started, with the share intent #3 wrapped inside it. #1 and #2 are
// the class and activity lookups that other tests skip.
TEST_F(NativeBridgeTest, ShareWithoutPictureStartsATextChooser) {
    PelNative::Instance()->NativeShare("Play it!", nullptr);
    EXPECT_EQ(bridge().calls,
              (Calls{
                  "class org.rearguard.app.GamePlayer -> #1",
                  "static org.rearguard.app.GamePlayer.currentActivity -> #2",
                  "new android.content.Intent() -> #3",
                  "#3.setAction(\"android.intent.action.SEND\")",
                  "#3.setType(\"text/plain\")",
                  "#3.putExtra(\"android.intent.extra.TEXT\", \"Play it!\")",
                  "class android.content.Intent -> #4",
                  "static android.content.Intent.createChooser(#3, \"Share to\") -> #5",
                  "#2.startActivity(#5)",
              }));
}

TEST_F(NativeBridgeTest, ShareWithPictureGoesThroughTheMediaStore) {
    // Two by two pixels at four bytes each make the 16 bytes.
    SharePicture picture{"", 2, 2, std::vector<uint8_t>(16, 200)};
    // An empty optional leaves the answer to the recorder, which then hands out its next number;
    // only the media store's reply is scripted.
    bridge().respond = [](const RecordingJavaBridge::Request& r) -> std::optional<JavaValue> {
        if (r.member == "insertImage") return std::string("content://media/external/images/7");
        return std::nullopt;
    };
    PelNative::Instance()->NativeShare("Look", &picture);
    // The test encodes the picture itself, so encoding the same picture twice must give the same
    // bytes.
    const std::string base64 = Base64Encode(EncodePng(picture));
    const Calls tail = After(bridge().calls, 2);
    // Stops the test here if the count is off, as the lines below index into the list.
    ASSERT_EQ(tail.size(), 17u) << ::testing::PrintToString(tail);
    EXPECT_EQ(tail[0], "class android.util.Base64 -> #3");
    // The picture crosses the bridge as base64 text and becomes a byte array, #4, on the Java
    // side.
    EXPECT_EQ(tail[1], "static android.util.Base64.decode(\"" + base64 + "\", 0) -> #4");
    EXPECT_EQ(tail[2], "class android.graphics.BitmapFactory -> #5");
    EXPECT_EQ(tail[3], "static android.graphics.BitmapFactory.decodeByteArray(#4, 0, " +
                           std::to_string(EncodePng(picture).size()) + ") -> #6");
    EXPECT_EQ(tail[4], "#2.getContentResolver() -> #7");
    EXPECT_EQ(tail[5], "class android.provider.MediaStore$Images$Media -> #8");
    EXPECT_EQ(
        tail[6],
        "static android.provider.MediaStore$Images$Media.insertImage(#7, #6, \"ShareImage\", \"\") "
        "-> \"content://media/external/images/7\"");
    EXPECT_EQ(tail[7], "class android.net.Uri -> #9");
    // The address scripted for insertImage comes back as the argument here, and the parsed result
    // #10 is later attached to the intent.
    EXPECT_EQ(tail[8],
              "static android.net.Uri.parse(\"content://media/external/images/7\") -> #10");
    EXPECT_EQ(tail[9], "new android.content.Intent() -> #11");
    EXPECT_EQ(tail[10], "#11.setAction(\"android.intent.action.SEND\")");
    EXPECT_EQ(tail[11], "#11.setType(\"image/*\")");
    EXPECT_EQ(tail[12], "#11.putExtra(\"android.intent.extra.STREAM\", #10)");
    EXPECT_EQ(tail[13], "#11.putExtra(\"android.intent.extra.TEXT\", \"Look\")");
    EXPECT_EQ(tail[15], "static android.content.Intent.createChooser(#11, \"Share to\") -> #13");
    EXPECT_EQ(tail[16], "#2.startActivity(#13)");
}

TEST_F(NativeBridgeTest, StoreDeepLinkToastAndInstalledAppCheck) {
    PelNative* native = PelNative::Instance();
    native->OpenStore("com.example.game");
    EXPECT_EQ(
        After(bridge().calls, 2),
        (Calls{"class android.content.Intent -> #3",
               "static android.content.Intent.ACTION_VIEW -> \"\"", "class android.net.Uri -> #4",
               "static android.net.Uri.parse(\"market://details?id=com.example.game\") -> #5",
               "new android.content.Intent(\"\", #5) -> #6", "#2.startActivity(#6)"}));

    // Clearing the list does not restart the numbering: the toast class gets #7 because the store
    // call ended at #6. The activity is still #2, as it was looked up only once.
    bridge().calls.clear();
    // The message alone reaches the toast; the title and button text appear in no call.
    native->NativeTip("title", "Hello", "ok");
    EXPECT_EQ(bridge().calls,
              (Calls{"#2.runOnUiThread", "class android.widget.Toast -> #7",
                     "static android.widget.Toast.LENGTH_LONG -> 0",
                     "static android.widget.Toast.makeText(#2, \"Hello\", 0) -> #8", "#8.show()"}));

    // An empty package list: false, and no element is asked for.
    bridge().calls.clear();
    EXPECT_FALSE(native->IsAppInstalled("com.other"));
    EXPECT_EQ(bridge().calls, (Calls{"#2.getPackageManager() -> #9",
                                     "#9.getInstalledPackages(0) -> #10", "#10.size() -> 0"}));

    const std::vector<std::string> installed = {"com.a", "com.other", "com.c"};
    // Counts the package names that were asked for, which shows how far the search went.
    int next = 0;
    bridge().respond = [&](const RecordingJavaBridge::Request& r) -> std::optional<JavaValue> {
        if (r.member == "size") return int32_t{3};
        // Hands out one name per read, in order, so reading beyond the reported size of 3 would
        // run past the vector.
        if (r.member == "packageName") return installed[next++];
        return std::nullopt;
    };
    EXPECT_TRUE(native->IsAppInstalled("com.other"));
    EXPECT_EQ(next, 2) << "stops at the first match";
    // The scripted names must start from the first again for the second search.
    next = 0;
    EXPECT_FALSE(native->IsAppInstalled("com.missing"));
    EXPECT_EQ(next, 3);
}

TEST_F(NativeBridgeTest, RatingOpensTheStorePageOfTheApp) {
    PelNative::Instance()->AppEvalution("com.example.game");
    EXPECT_EQ(services.urls->opened,
              (std::vector<std::string>{
                  "https://play.google.com/store/apps/details?id=com.example.game"}));
    EXPECT_TRUE(bridge().calls.empty()) << "rating needs no Android call";
}

// One row: the system text the bridge reports, the haptic type, and the calls expected from it. An
// empty list means that no vibration may follow.
struct HapticCase {
    const char* os;
    int type;
    Calls expected;  // after the start-up lookups
};

TEST_F(NativeBridgeTest, HapticCallSequencesFollowTheApiLevel) {
    // Below API 26 the milliseconds go straight to vibrate; from 26 on an effect object is made
    // first. Type 1 shows both forms: the times 0, 20, 20, 80 alternate between pause and buzz,
    // and the newer form adds a strength for each, 0, 40, 0, 255. The -1 means no repeat. Types 7
    // and -1 lie outside the known range.
    const HapticCase cases[] = {
        {"Android OS 7.1.2 / API-25 (N2G47H)", 6, {"#3.vibrate(80L)"}},
        {"Android OS 8.0.0 / API-26 (OPR6)",
         6,
         {"class android.os.VibrationEffect -> #4",
          "static android.os.VibrationEffect.createOneShot(80L, 255) -> #5", "#3.vibrate(#5)"}},
        {"Android OS 7.1.2 / API-25 (N2G47H)", 1, {"#3.vibrate([0, 20, 20, 80], -1)"}},
        {"Android OS 9 / API-28 (PQ3A)",
         1,
         {"class android.os.VibrationEffect -> #4",
          "static android.os.VibrationEffect.createWaveform([0, 20, 20, 80], [0, 40, 0, 255], -1) "
          "-> #5",
          "#3.vibrate(#5)"}},
        {"Android OS 9 / API-28 (PQ3A)",
         0,
         {"class android.os.VibrationEffect -> #4",
          "static android.os.VibrationEffect.createOneShot(20L, 40) -> #5", "#3.vibrate(#5)"}},
        {"Android OS 9 / API-28 (PQ3A)",
         3,
         {"class android.os.VibrationEffect -> #4",
          "static android.os.VibrationEffect.createWaveform([0, 40, 20, 40, 20, 80, 20, 20], [0, "
          "120, 0, 120, 0, 255, 0, "
          "40], -1) -> #5",
          "#3.vibrate(#5)"}},
        {"Android OS 9 / API-28 (PQ3A)", 7, {}},
        {"Android OS 9 / API-28 (PQ3A)", -1, {}},
        {"Linux without a level", 5, {"#3.vibrate(40L)"}},
    };
    for (const HapticCase& c : cases) {
        // The API level and the looked-up objects are kept once read, so without a reset later
        // rows would run with the first row's level.
        ResetGameState();
        // The fixture's handle is replaced too, or the checks would look at the bridge of the
        // previous row.
        services = Services::InstallTest();
        // Must be set before the first haptic call, since that is when the level is read.
        services.bridge->operatingSystem = c.os;
        OrbVibrationManager::Haptic(c.type);
        const Calls startUp = {"class org.rearguard.app.GamePlayer -> #1",
                               "static org.rearguard.app.GamePlayer.currentActivity -> #2",
                               "#2.getSystemService(\"vibrator\") -> #3"};
        if (c.expected.empty()) {
            // The start-up lookups may or may not have been made, but nothing beyond them.
            EXPECT_TRUE(services.bridge->calls.size() <= 3) << c.os << " type " << c.type;
            continue;
        }
        // Guards the range of three taken from the front of the list just below.
        ASSERT_GE(services.bridge->calls.size(), 3u);
        EXPECT_EQ(Calls(services.bridge->calls.begin(), services.bridge->calls.begin() + 3),
                  startUp);
        EXPECT_EQ(After(services.bridge->calls, 3), c.expected) << c.os << " type " << c.type;
    }
}

TEST_F(NativeBridgeTest, EachVibrationHandsBackTheEffectBeforeIt) {
    // A game vibrates on every hit: effect objects must not pile up in the
    // runtime's table of global references.
    services.bridge->operatingSystem = "Android OS 9 / API-28 (PQ3A)";
    OrbVibrationManager::Haptic(HapticTypes::HeavyImpact);
    OrbVibrationManager::Haptic(HapticTypes::LightImpact);
    // The class #4 is looked up once. The second effect #6 is made before #5 is released, and the
    // release comes before #6 is played.
    EXPECT_EQ(
        After(services.bridge->calls, 3),
        (Calls{"class android.os.VibrationEffect -> #4",
               "static android.os.VibrationEffect.createOneShot(80L, 255) -> #5", "#3.vibrate(#5)",
               "static android.os.VibrationEffect.createOneShot(20L, 40) -> #6", "release #5",
               "#3.vibrate(#6)"}));
}

TEST_F(NativeBridgeTest, ApiLevelIsReadOnce) {
    OrbVibrationManager::Haptic(HapticTypes::HeavyImpact);
    OrbVibrationManager::Haptic(HapticTypes::HeavyImpact);
    // Two haptics, one read: the level is kept after the first.
    EXPECT_EQ(services.bridge->operatingSystemReads, 1);
    EXPECT_EQ(OrbVibrationManager::AndroidSDKVersion(), 26);
}

TEST(ApiLevel, ParsesTheThreeCharactersAfterTheFirstDash) {
    // In "API-26 (" the three characters are "26 ", which gives 26, and "API- 9 x" gives " 9 ",
    // which is 9. Anything else among the three characters, or nothing after the dash, leads to
    // the fallback.
    const std::pair<const char*, int> cases[] = {
        {"Android OS 8.0.0 / API-26 (OPR6.170623.013/4283548)", 26},
        {"Android OS 7.1.2 / API-25 (N2G47H/4020035)", 25},
        {"Android OS 12 / API-31 (SP1A)", 31},
        {"API- 9 x", 9},  // blanks around the number are allowed
        {"API-100", 100},
        {"no dash here", kFallbackApiLevel},
        {"trailing dash-", kFallbackApiLevel},
        {"API-x26", kFallbackApiLevel},
        {"Linux 6.1.0-18-amd64", kFallbackApiLevel},  // "18-" is not a number
        {"", kFallbackApiLevel},
    };
    for (const auto& [os, level] : cases) EXPECT_EQ(ParseApiLevel(os), level) << os;
}

TEST(UrlPolicy, OnlyWebAndStoreAddressesAreOpened) {
    // The scheme may be in capitals but must be complete with its slashes, and must stand at the
    // very start. A blank or newline anywhere refuses the whole address.
    const std::pair<const char*, bool> cases[] = {
        {"https://play.google.com/store/apps/details?id=com.a", true},
        {"http://example.com/", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"market://details?id=com.a", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https:relative", false},
        {"https://a.com/ --option", false},
        {"https://a.com/\n--option", false},
        {"-https://a.com", false},
        {"", false},
        {"https:", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(IsOpenableUrl(url), ok) << url;
}

TEST(UrlPolicy, DesktopHandlerPassesTheAddressAsOneArgument) {
    std::vector<std::vector<std::string>> launched;
    // The launcher is replaced by one that keeps the argument list and reports success, so no
    // program is started.
    DesktopUrlHandler handler([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    EXPECT_TRUE(handler.OpenURL("https://example.com/a?b=c;d&e"));
    EXPECT_TRUE(handler.OpenURL("market://details?id=com.a"));
    EXPECT_FALSE(handler.OpenURL("file:///tmp/x"));
    // Three addresses were given but two launched: the file address is refused before the launcher
    // is called.
    ASSERT_EQ(launched.size(), 2u);
    // The first entry is the program and the second the address. Characters such as ; and & arrive
    // unchanged because nothing splits the text.
    EXPECT_EQ(launched[0][1], "https://example.com/a?b=c;d&e");
    // A market address is rewritten to the store's web page for the desktop.
    EXPECT_EQ(launched[1][1], "https://play.google.com/store/apps/details?id=com.a");
    EXPECT_EQ(launched[0].size(), 2u);
}

// Installs a real desktop bridge over a temporary folder, with a recording address handler and a
// clipboard that is just a string.
class DesktopBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "rg-bridge-XXXXXX").string();
        // The call fills in the folder name within pattern itself, so the path is copied to dir
        // only after it.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir = pattern;
        // Drops objects kept from an earlier bridge before the new one goes in.
        ResetGameState();
        auto bridge = std::make_unique<DesktopJavaBridge>(dir, urls);
        // Taken before the move below; the bridge belongs to Services from then on, and the
        // pointer ends with it.
        desktop = bridge.get();
        desktop->SetClipboard([this](const std::string& text) {
            clipboard = text;
            return true;
        });
        ServiceBackends set = {};
        set.bridge = std::move(bridge);
        Services::Install(std::move(set));
    }
    void TearDown() override {
        // The reset comes first, because the installed bridge still refers to this fixture's
        // members and to the folder deleted next.
        ResetGameState();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    TestUrlHandler urls;
    DesktopJavaBridge* desktop = nullptr;
    std::string clipboard;
};

TEST_F(DesktopBridgeTest, AndroidCallsGetDesktopEquivalents) {
    PelAndroidNative& android = PelAndroidNative::Instance();
    android.NativeShare("Share me", nullptr);
    EXPECT_EQ(clipboard, "Share me");
    ASSERT_EQ(DesktopToasts::All().size(), 1u);
    EXPECT_NE(DesktopToasts::All()[0].text.find("clipboard"), std::string::npos);

    // The desktop bridge passes the market address on as it is; turning it into a web page is left
    // to the address handler.
    android.OpenAPPinMarket("com.example.game");
    EXPECT_EQ(urls.opened, (std::vector<std::string>{"market://details?id=com.example.game"}));

    EXPECT_FALSE(android.JudgeHaveApp("com.example.game"));

    android.MakeToast("Saved!");
    EXPECT_EQ(DesktopToasts::All().back().text, "Saved!");

    // Four by three pixels at four bytes each make 48. The slash in the name has to become an
    // underscore in the file name.
    SharePicture picture{"My/Shot", 4, 3, std::vector<uint8_t>(48, 90)};
    android.NativeShare("With picture", &picture);
    ASSERT_EQ(desktop->savedPictures().size(), 1u);
    const auto saved = desktop->savedPictures()[0];
    EXPECT_EQ(saved.parent_path(), dir / "Pictures");
    EXPECT_EQ(saved.filename(), "My_Shot.png") << "a picture name never picks a folder";
    std::ifstream in(saved, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    // A PNG file begins with one non-text byte followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_EQ(clipboard, "With picture");
    // The toast tells the player the path of the saved picture.
    EXPECT_NE(DesktopToasts::All().back().text.find(saved.string()), std::string::npos);
}

TEST_F(DesktopBridgeTest, HapticsAreRecordedWithTheirStrength) {
    std::vector<HapticEvent> rumbles;
    // The callback receives the same events that the bridge records, so both lists end up with
    // three.
    desktop->SetRumble([&](const HapticEvent& e) { rumbles.push_back(e); });
    OrbVibrationManager::Haptic(HapticTypes::HeavyImpact);
    OrbVibrationManager::Haptic(HapticTypes::Warning);
    OrbVibrationManager::Vibrate();
    ASSERT_EQ(desktop->haptics().size(), 3u);
    EXPECT_EQ(desktop->haptics()[0].milliseconds, 80);
    EXPECT_EQ(desktop->haptics()[0].strength, 255);
    // A warning is recorded as one event marked as a pattern, not as one event per buzz.
    EXPECT_TRUE(desktop->haptics()[1].pattern);
    EXPECT_EQ(desktop->haptics()[1].milliseconds, 120);
    EXPECT_EQ(desktop->haptics()[2].milliseconds, 40);
    EXPECT_EQ(rumbles.size(), 3u);
}

TEST_F(DesktopBridgeTest, ALongGameOfVibrationsTakesTurnsWithTwoEffectHandles) {
    // Each new effect is made before the one before it is handed back.
    std::set<int> ids;
    for (int hit = 0; hit < 1000; ++hit) {
        // The last hit is a light one of 20 ms after 999 heavy ones of 80 ms, so a handle still
        // holding an old effect would show.
        OrbVibrationManager::Haptic(hit < 999 ? HapticTypes::HeavyImpact
                                              : HapticTypes::LightImpact);
        // The set keeps distinct handles. The first hit takes one, the second takes another and
        // then frees the first, the third gets the first again, and so on.
        ids.insert(OrbVibrationManager::VibrationEffect.ref().id);
    }
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_EQ(desktop->haptics().back().milliseconds, 20)
        << "the reused handle holds the latest effect";
}

}  // namespace
}  // namespace rg::game
