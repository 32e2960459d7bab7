/*
 * Holds one process-wide set of service backends and hands out references to them. Select chooses
 * the desktop or the test set by name, and Install puts the set in place and gives the progress
 * store an adapter, through which the store starts the wrapper components and reports scores. The
 * accessors first fill empty slots with test backends, so they have an object to return even
 * before an install. A reference or view obtained from a set lasts until Install or Uninstall
 * replaces that set.
 */
#include "game/services/Services.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/config/DeploymentConfig.h"
#include "game/core/progress/GameData.h"
#include "game/core/progress/PlayerServices.h"
#include "game/core/text/PlayerLanguage.h"
#include "game/services/OrbAdmob.h"
#include "game/services/OrbAnalysis.h"
#include "game/services/OrbGameCenter.h"
#include "game/services/ads/DesktopAdOverlay.h"
#include "game/services/ads/DesktopMobileAds.h"
#include "game/services/ads/TestMobileAds.h"
#include "game/services/analytics/DesktopAnalytics.h"
#include "game/services/analytics/TestAnalytics.h"
#include "game/services/games/DesktopGamesService.h"
#include "game/services/games/TestGamesService.h"
#include "game/services/native/DesktopJavaBridge.h"
#include "game/services/native/RecordingJavaBridge.h"
#include "game/services/ui/LeaderboardPanelView.h"
#ifdef __EMSCRIPTEN__
#include "game/services/web/BrowserServices.h"
#endif

namespace rg::game {

namespace {

// Scene-component services exist only while an engine runs; without one
// (plain unit tests) there is nothing to start.
template <class T>
void InitialOf() {
    if (T* service = T::Instance()) service->Initial();
}

// What the progress store below asks of the services.
class ProgressServices final : public PlayerServices {
  public:
    // Calling this again is harmless for wrappers already started, because each Initial returns at
    // once when its isInit is set.
    void Start() override {
        InitialOf<OrbAdmob>();
        InitialOf<OrbAnalysis>();
        InitialOf<OrbGameCenter>();
    }
    void ReportScore(const std::string& board, int64_t score) override {
        // Without a running component the score is dropped.
        if (OrbGameCenter* center = OrbGameCenter::Instance()) center->ReportScore(board, score);
    }
};

// The installed set, and what the progress store is handed while one is.
struct ServicesState {
    // The adapter sits in the same static object as the backends, so the address given to GameData
    // stays valid when the backends are replaced.
    ServiceBackends backends;
    ProgressServices forProgress;
};
ServicesState& S() {
    static ServicesState state;
    return state;
}
ServiceBackends& Current() { return S().backends; }

// A slot nobody filled gets its test backend, which only records.
void EnsureInstalled() {
    // Filled slots are left alone. This path does not call GameData::UseServices, so filling slots
    // on demand does not connect the progress store; only Install does.
    ServiceBackends& c = Current();
    if (!c.ads) c.ads = std::make_unique<TestMobileAds>();
    if (!c.analytics) c.analytics = std::make_unique<TestAnalytics>();
    if (!c.games) c.games = std::make_unique<TestGamesService>();
    if (!c.bridge) c.bridge = std::make_unique<RecordingJavaBridge>();
    if (!c.urls) c.urls = std::make_unique<TestUrlHandler>();
}
}  // namespace

void Services::Install(ServiceBackends backends) {
    // The assignment destroys the previous backends, so nothing may still be using them.
    Current() = std::move(backends);
    GameData::UseServices(&S().forProgress);
}

TestServices Services::InstallTest() {
    ServiceBackends set;
    TestServices view;
    auto ads = std::make_unique<TestMobileAds>();
    auto analytics = std::make_unique<TestAnalytics>();
    auto games = std::make_unique<TestGamesService>();
    auto bridge = std::make_unique<RecordingJavaBridge>();
    auto urls = std::make_unique<TestUrlHandler>();
    // The raw pointers are taken before the moves below, which leave the local owners empty. The
    // objects themselves do not move, so the view stays valid while this set is installed.
    view = {ads.get(), analytics.get(), games.get(), bridge.get(), urls.get()};
    set.ads = std::move(ads);
    set.analytics = std::move(analytics);
    set.games = std::move(games);
    set.bridge = std::move(bridge);
    set.urls = std::move(urls);
    Install(std::move(set));
    return view;
}

void Services::InstallDesktop(const DesktopServiceOptions& options) {
    const DeploymentConfig& config = DeploymentConfig::Current();
    DesktopAdSettings ads;
    ads.closeByItself = options.headless;
    ServiceBackends set;
    auto desktopAds = std::make_unique<DesktopMobileAds>(ads);
    desktopAds->video().onShow = [](DesktopRewardBasedVideo& video) {
        // The overlay needs an engine to live in; without one, showing a video opens nothing on
        // screen.
        if (Engine::TryCurrent()) DesktopAdOverlay::Open(video);
    };
    set.ads = std::move(desktopAds);
    set.analytics =
        std::make_unique<DesktopAnalytics>(options.dataDir / DesktopAnalytics::kFileName);
    auto games = std::make_unique<DesktopGamesService>(
        options.dataDir / DesktopGamesService::kFileName,
        std::vector<LeaderboardBoard>{
            {config.rankLevel, InPlayerLanguage("Highest level", "最高关卡")},
            {config.rankEarnCoin, InPlayerLanguage("Coins earned", "累计获得金币")},
            {config.rankConsumeCoin, InPlayerLanguage("Coins spent", "累计花费金币")}});
    games->SetPanelPresenter(
        [](const LeaderboardPanel& panel) { LeaderboardPanelView::Open(panel); });
    set.games = std::move(games);
#ifdef __EMSCRIPTEN__
    auto urls = std::make_unique<BrowserUrlHandler>();
    // The bridge is given a reference to the URL handler, so both go into the same set and are
    // replaced together.
    auto bridge = std::make_unique<DesktopJavaBridge>(options.dataDir, *urls);
    UseBrowserServices(*bridge);
    set.bridge = std::move(bridge);
#else
    auto urls = std::make_unique<DesktopUrlHandler>();
    set.bridge = std::make_unique<DesktopJavaBridge>(options.dataDir, *urls);
#endif
    // Moving the owner leaves the handler at its address, so the reference held by the bridge
    // still points to it.
    set.urls = std::move(urls);
    Install(std::move(set));
}

bool Services::Select(std::string_view name, const DesktopServiceOptions& options) {
    if (name == "desktop") {
        InstallDesktop(options);
    } else if (name == "test") {
        InstallTest();
    } else {
        // An unknown name changes nothing: the set installed before stays in use.
        return false;
    }
    log::Info("services: {} backends", name);
    return true;
}

bool StartServices(std::string_view backend, const std::filesystem::path& dataDir,
                   bool unattended) {
    // This comes first because InstallDesktop reads the leaderboard ids from the deployment
    // values.
    DeploymentConfig::Reload();
    return Services::Select(backend, {dataDir, unattended});
}

void Services::Uninstall() {
    // The progress store lets go of its adapter before the backends are destroyed. A later
    // accessor call would fill the empty slots with test backends again.
    GameData::UseServices(nullptr);
    Current() = {};
}

// Asking for one service fills every empty slot, not just its own. OrbAdmob keeps the address it
// gets here, so the set must not be replaced while that component is alive.
MobileAds& Services::Ads() {
    EnsureInstalled();
    return *Current().ads;
}

AnalyticsService& Services::Analytics() {
    EnsureInstalled();
    return *Current().analytics;
}

GamesService& Services::Games() {
    EnsureInstalled();
    return *Current().games;
}

JavaBridge& Services::Bridge() {
    EnsureInstalled();
    return *Current().bridge;
}

// In a desktop set this is the same object the bridge refers to.
UrlHandler& Services::Urls() {
    EnsureInstalled();
    return *Current().urls;
}

}  // namespace rg::game
