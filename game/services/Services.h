#pragma once
// The outside services behind the game's wrappers (OrbAdmob, OrbAnalysis,
// OrbGameCenter, PelNative, OrbVibrationManager). The app installs one set
// at start-up: desktop backends that really show, store and open things, or
// test backends that record and wait for a test to drive them. Until a set
// is installed the test backends are used, so code under test never writes
// into the player's data folder.
#include <filesystem>
#include <memory>
#include <string_view>

#include "game/services/ads/MobileAds.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/games/GamesService.h"
#include "game/services/native/JavaBridge.h"
#include "game/services/native/UrlHandler.h"

namespace rg::game {

class TestMobileAds;
class TestAnalytics;
class TestGamesService;
class RecordingJavaBridge;

struct ServiceBackends {
    std::unique_ptr<MobileAds> ads;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<GamesService> games;
    std::unique_ptr<JavaBridge> bridge;
    std::unique_ptr<UrlHandler> urls;
};

// Typed views of an installed test set, for tests to drive; Services owns
// the backends, and a view is good until the next installation.
struct TestServices {
    TestMobileAds* ads = nullptr;
    TestAnalytics* analytics = nullptr;
    TestGamesService* games = nullptr;
    RecordingJavaBridge* bridge = nullptr;
    TestUrlHandler* urls = nullptr;
};

struct DesktopServiceOptions {
    std::filesystem::path dataDir;
    bool headless = false;  // no window: the video overlay closes by itself
};

// Install a set before the service components start: a component keeps
// using the backend it started with, so replacing the set under live
// components (outside tests' fresh engines) is not supported.
class Services {
  public:
    static void Install(ServiceBackends backends);
    static TestServices InstallTest();
    static void InstallDesktop(const DesktopServiceOptions& options);
    // "desktop" or "test" (the --services option). Returns false for others.
    static bool Select(std::string_view name, const DesktopServiceOptions& options);
    // Back to no installed set (and no services behind the progress store).
    static void Uninstall();

    static MobileAds& Ads();
    static AnalyticsService& Analytics();
    static GamesService& Games();
    static JavaBridge& Bridge();
    static UrlHandler& Urls();
};

// The app's start-up: loads the deployment values and installs the backends
// named by --services ("desktop" or "test") for `dataDir`. When the run is
// `unattended` (nobody at a screen) desktop videos close by themselves once
// watched.
bool StartServices(std::string_view backend, const std::filesystem::path& dataDir, bool unattended);

}  // namespace rg::game
