/*
 * Gives menu tests a working garage screen without content files or a window. SetUp resets the
 * game, opens an in-memory store, creates the engine and test services and attaches a post
 * recorder; Build then makes the object tree inside one creation batch, and the next frame starts
 * it. Tests set stored progress between SetUp and the build, press handlers on the public
 * pointers, and read results through the text, visibility, event and post helpers. The engine owns
 * every object built, so those pointers are good only until it is reset.
 */
#pragma once
// A headless garage built in code: a screen canvas with the GunCanvas, a
// strip of gun models with known parameters, every panel and control the
// screen refers to, the settings panel, the unlock tip and the starter gift.
// Fresh engine, progress store, services and bus per test; the shop panel
// comes from the real "Shop/ShopUI" template.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/anim/AnimationTypes.h"
#include "engine/render/particles/ParticleTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITypes.h"
#include "game/core/CoreTypes.h"
#include "game/core/audio/OrbAudioManager.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/events/Singletons.h"
#include "game/core/guns/GunParameter.h"
#include "game/core/progress/GameData.h"
#include "game/core/text/LocalText.h"
#include "game/menu/GunCanvas.h"
#include "game/menu/GunModelScale.h"
#include "game/menu/MenuTypes.h"
#include "game/menu/SettingUI.h"
#include "game/menu/ShopUI.h"
#include "game/menu/TeachingGiftUI.h"
#include "game/menu/UnLockGunTip.h"
#include "game/screens/ScreenTypes.h"
#include "game/services/ads/TestMobileAds.h"
#include "game/services/analytics/TestAnalytics.h"
#include "game/uikit/UikitTypes.h"
#include "tests/game/services/ServiceFixture.h"
#include "tests/support/EngineSteps.h"

namespace rg::game::test {

// Every content type the garage's templates use, registered once.
inline void RegisterGarageContentTypes() {
    // The registry is global to the process while fixtures come and go, so the flag lets only the
    // first test register. As a static in an inline function it is one flag for all the test files
    // that include this header.
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry& types = TypeRegistry::Global();
    RegisterRenderTypes(types);
    RegisterRenderAssets();
    RegisterParticleTypes(types);
    RegisterAnimationTypes(types);
    RegisterAnimationLoaders();
    RegisterPhysicsTypes(types);
    RegisterAudioTypes(types);
    RegisterAudioLoaders();
    ui::RegisterUITypes(types);
    ui::RegisterUILoaders();
    RegisterGameCoreTypes(types);
    RegisterGameUikitTypes(types);
    RegisterBattleSceneTypes(types);
    RegisterMenuTypes(types);
}

// Records every post on the bus, in order, with its payload.
class PostRecorder : public PostObserver {
  public:
    // Holds its own copy of the name and the payload, so a test can check them long after the post
    // is over.
    struct Post {
        std::string name;
        std::any data;
    };
    size_t BeginPost(std::string_view eventName, const std::any& data) override {
        posts.push_back({std::string(eventName), data});
        // The running count serves as the return value; EndPost ignores what it is given.
        return posts.size();
    }
    void EndPost(size_t, int) override {}
    int Count(std::string_view name) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const Post& p : posts) n += p.name == name;
        return n;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Post& p : posts) out.push_back(p.name);
        return out;
    }
    // Open to the tests, which clear it just before an action so that the counts cover that action
    // alone.
    std::vector<Post> posts;
};

struct GunSpec {
    // The defaults describe a gun unlocked by level with level 0. In the default guns unlockLevel
    // is set for the LEVEL type and unlockPrice for the COINS type.
    int id = 1;
    std::string name;
    GunParameter::UnlockType unlockType = GunParameter::UnlockType::LEVEL;
    int unlockLevel = 0;
    int unlockPrice = 0;
};

// Base for the menu tests. A test sets up stored progress, calls BuildAndStart with its own guns
// or the default three, and then works on the pointers kept at the end of the class.
class Garage : public ::testing::Test, public rg::test::EngineSteps {
  protected:
    // Parameters shared by every fixture gun: five levels each.
    static GPara Damage() { return {10, 5, 5, 100, 50}; }
    static GPara HuanDan() { return {2000, -100, 5, 80, 40}; }
    static GPara DanJia() { return {30, 5, 5, 60, 30}; }
    static GPara ShotTime() { return {300, -20, 5, 90, 45}; }

    void SetUp() override {
        RegisterGarageContentTypes();
        // Runs here as well as in TearDown, so a test does not depend on how the one before it
        // ended.
        ResetGameState();
        // The store is replaced before anything is built, so all progress starts empty and nothing
        // reaches a real file.
        Prefs::Use(PrefsStore::OpenInMemory());
        engine = std::make_unique<Engine>();
        // A fixed seed makes every run draw the same random numbers.
        engine->random().Seed(11);
        services = Services::InstallTest();
        OrbEvents::Instance().SetPostObserver(&posts);
    }
    void TearDown() override {
        // The recorder is a member of this fixture while the bus is reached through a singleton,
        // so it is detached before the fixture goes; otherwise the bus would keep a dangling
        // pointer.
        OrbEvents::Instance().SetPostObserver(nullptr);
        // The engine goes before the game state is reset, so components being destroyed can still
        // reach the singletons.
        engine.reset();
        ResetGameState();
    }

    // ---- building -------------------------------------------------------
    GameObject* Child(GameObject* parent, const std::string& name, Vec2 size = {100, 40}) {
        // With no parent the object becomes a root of the scene, as the garage canvas does.
        GameObject* go = engine->CreateObject(name, parent ? &parent->transform() : nullptr);
        // Every object made here gets a RectTransform, so Build can ask for that component without
        // a check.
        auto* rt = go->AddComponent<ui::RectTransform>();
        rt->sizeDelta = size;
        return go;
    }
    ui::Text* Label(GameObject* parent, const std::string& name) {
        return Child(parent, name)->AddComponent<ui::Text>();
    }
    ui::Button* MakeButton(GameObject* parent, const std::string& name) {
        GameObject* go = Child(parent, name);
        go->AddComponent<ui::Image>();
        return go->AddComponent<ui::Button>();
    }
    LocalText* Localised(GameObject* parent, const std::string& name, const std::string& templ) {
        GameObject* go = Child(parent, name);
        // The Text sits on the same object as the LocalText, whose localText is what TextOf reads.
        go->AddComponent<ui::Text>();
        auto* lt = go->AddComponent<LocalText>();
        // English and Chinese get the same template, so expected captions do not depend on which
        // of the two the machine uses.
        lt->localStrings.push_back({SystemLanguage::English, templ, nullptr});
        lt->localStrings.push_back({SystemLanguage::Chinese, templ, nullptr});
        return lt;
    }
    ParamButtonUI ParamButton(GameObject* parent, const std::string& name) {
        ParamButtonUI b;
        b.btn = MakeButton(parent, name);
        // The three markers are children of the button, each an object that can be shown or hidden
        // separately.
        b.infoObj = Child(&b.btn->gameObject(), "Info");
        b.maxObj = Child(&b.btn->gameObject(), "Max");
        b.dot = Child(&b.btn->gameObject(), "Dot");
        return b;
    }
    ParameterUI ParamPanel(GameObject* parent, const std::string& name) {
        GameObject* panel = Child(parent, name);
        // The fields are filled by position: level, value, step, coin. A braced list is evaluated
        // from left to right, so the labels are also created in that order.
        return {Label(panel, "Lv"), Label(panel, "Value"), Label(panel, "Step"),
                Label(panel, "Coin")};
    }

    GunParameter* AddGun(const GunSpec& spec) {
        // The gun becomes a child of the strip, so strip must be set before the first call.
        GameObject* go = engine->CreateObject("Gun" + std::to_string(spec.id), &strip->transform());
        auto* p = go->AddComponent<GunParameter>();
        p->gunID = spec.id;
        // A spec with no name gets one from its id, such as G-4 for id 4.
        p->gunName = spec.name.empty() ? "G-" + std::to_string(spec.id) : spec.name;
        p->unlockType = spec.unlockType;
        p->unlockLevel = spec.unlockLevel;
        p->unlockPrice = spec.unlockPrice;
        p->damage = Damage();
        p->huanDan = HuanDan();
        p->DanJia = DanJia();
        p->shotTime = ShotTime();
        go->AddComponent<GunModelScale>();
        // Kept in the order of the specs, so guns[0] belongs to the first spec whatever its id.
        guns.push_back(p);
        return p;
    }

    // Gun 1 (free), gun 2 (the level-5 gift), gun 3 (bought for 500 coins).
    std::vector<GunSpec> DefaultGuns() {
        return {{1, "AK-47", GunParameter::UnlockType::LEVEL, 0, 0},
                {2, "M-16", GunParameter::UnlockType::LEVEL, 5, 0},
                {3, "MP5", GunParameter::UnlockType::COINS, 0, 500}};
    }

    // Builds the screen; the next frame runs its start.
    void Build(const std::vector<GunSpec>& specs) {
        // Like a content file: every component is created once the whole
        // tree and its references are in place.
        engine->BeginCreationBatch();
        // The creation batch is already open here, so components added from now on may refer to
        // objects that are made further down.
        root = Child(nullptr, "GarageCanvas", {1080, 1920});
        root->AddComponent<ui::Canvas>();
        GameObject* screen = Child(root, "GunCanvas", {1080, 1920});
        canvas = screen->AddComponent<GunCanvas>();
        canvas->modelInitPosx = 0;
        canvas->gunModelDis = 1500;

        stripObj = Child(screen, "Models", {10, 10});
        // AddGun hangs the models on strip, so this has to come before the loop over the specs.
        strip = stripObj;
        canvas->modelRect = stripObj->GetComponent<ui::RectTransform>();
        for (const GunSpec& s : specs) AddGun(s);

        canvas->gunName = Label(screen, "GunName");
        canvas->damageUI = ParamPanel(screen, "Damage");
        canvas->huandanUI = ParamPanel(screen, "Reload");
        canvas->danjiaUI = ParamPanel(screen, "Magazine");
        canvas->shejiUI = ParamPanel(screen, "Interval");
        canvas->damageBtn = ParamButton(screen, "UpDamage");
        canvas->huandanBtn = ParamButton(screen, "UpReload");
        canvas->danjiaBtn = ParamButton(screen, "UpMagazine");
        canvas->shejiBtn = ParamButton(screen, "UpInterval");
        canvas->addBulletBtn = ParamButton(screen, "AddBullet");
        canvas->bulletNumber = Label(screen, "BulletNumber");
        canvas->bulletAddNumber = Label(screen, "BulletAddNumber");
        canvas->bulletAddPrice = Label(screen, "BulletAddPrice");
        canvas->levelText = Localised(screen, "Level", "LEVEL {0}");
        canvas->coinsText = Label(screen, "Coins");
        canvas->playBtnObj = &MakeButton(screen, "Play")->gameObject();
        canvas->playBtn_GO = Child(canvas->playBtnObj.get(), "Go");
        canvas->playBtn_price = Child(canvas->playBtnObj.get(), "Price");
        // The price text and its dot sit inside the price object, so they disappear from the
        // screen with it even when their own flags stay on.
        canvas->playBtn_priceText = Label(canvas->playBtn_price.get(), "PriceText");
        canvas->playBtndot = Child(canvas->playBtn_price.get(), "Dot");
        canvas->unlockTipObj = Child(screen, "UnlockTip");
        canvas->unlockTipText =
            Localised(canvas->unlockTipObj.get(), "Text", "UNLOCKS AT LEVEL {0}");
        canvas->adsButtonObj = &MakeButton(screen, "FreeCoins")->gameObject();
        canvas->adsCoinsText = Label(canvas->adsButtonObj.get(), "Amount");
        canvas->noBulletTip = Child(screen, "NoBulletTip");
        // The empty-magazine tip and its finger start hidden, so a test that finds them shown
        // knows that the screen did it.
        canvas->noBulletTip->SetActive(false);
        canvas->noBulletTipFinger = Child(screen, "NoBulletFinger");
        canvas->noBulletTipFinger->SetActive(false);
        canvas->fullLevelTip = Child(screen, "FullLevel")->GetComponent<ui::RectTransform>();
        canvas->developerPanel = Child(screen, "Developer");
        GameObject* input = Child(canvas->developerPanel.get(), "LevelInput");
        canvas->levelInput = input->AddComponent<ui::InputField>();
        canvas->levelInput->contentType = ui::ContentType::IntegerNumber;

        // Panels outside the screen (the screen hides itself for settings).
        GameObject* settings = Child(root, "Settings");
        // The settings panel is a child of the root and not of the screen; as a child it would
        // vanish together with the screen it replaces.
        settingUI = settings->AddComponent<SettingUI>();
        settingUI->musicOn = Child(settings, "MusicOn");
        settingUI->musicOff = Child(settings, "MusicOff");
        // Made inactive before the batch ends, so the panel is already closed when its components
        // are created.
        settings->SetActive(false);
        canvas->settingUI = settingUI;

        GameObject* tipObj = Child(root, "UnlockGunTip");
        unlockTip = tipObj->AddComponent<UnLockGunTip>();
        for (const GunSpec& s : specs) {
            // Pictures and names are parallel lists in spec order, so one index must lead to the
            // same gun in both.
            unlockTip->gunObj.push_back(Child(tipObj, "Picture" + std::to_string(s.id)));
            unlockTip->gunName.push_back(s.name);
        }
        unlockTip->gunNameText = Label(tipObj, "Name");
        unlockTip->buttonText1 = Child(tipObj, "Caption1");
        unlockTip->buttonText2 = Child(tipObj, "Caption2");
        tipObj->SetActive(false);
        canvas->unLockGunTip = unlockTip;

        GameObject* giftObj = Child(root, "StarterGift");
        gift = giftObj->AddComponent<TeachingGiftUI>();
        giftObj->SetActive(false);
        canvas->teachingGiftUI = gift;
        // All references are in place now, so the components can be created without finding an
        // empty field.
        engine->EndCreationBatch();
    }
    void BuildAndStart(const std::vector<GunSpec>& specs) {
        Build(specs);
        // One frame runs the start of the components; before it the labels do not yet show the
        // stored progress.
        Frames(1);
    }
    void BuildAndStart() { BuildAndStart(DefaultGuns()); }

    // ---- reading --------------------------------------------------------
    static std::string TextOf(const ui::Text* t) { return t ? t->text : "<none>"; }
    static std::string TextOf(const LocalText* t) {
        // Either the component or the Text it points to may be missing; both cases read the same.
        return t && t->localText ? t->localText->text : "<none>";
    }
    // Reads the object's own flag and ignores its parents, so a dot inside a hidden price object
    // can still count as shown. A null object counts as hidden.
    static bool Shown(const GameObject* g) { return g && g->activeSelf(); }
    template <class T>
    static std::string TextOf(const Ref<T>& t) {
        return TextOf(t.get());
    }
    static bool Shown(const Ref<GameObject>& g) { return Shown(g.get()); }
    int Events(const std::string& name) const {
        int n = 0;
        for (const auto& e : services.analytics->events) n += e.name == name;
        return n;
    }
    bool HasEvent(const std::string& name, const std::string& para, int value) const {
        for (const auto& e : services.analytics->events) {
            // Name, parameter and value must match in the same event; three partial matches in
            // different events do not count.
            if (e.name == name && e.parameter == para && e.value == value) return true;
        }
        return false;
    }
    // The game stops and starts again over the same store: a new engine,
    // fresh singletons; the caller builds the garage again.
    void StopAndStartAgain() {
        // The store is left alone, so progress carries over, while the engine, the asset cache and
        // the singletons are dropped. After this call canvas, root and the other pointers are
        // stale until the garage is built again.
        OrbEvents::Instance().SetPostObserver(nullptr);
        engine.reset();
        Resources::ClearCache();
        Singletons::DropAll();
        // These pointers belonged to the old engine, and the next build would append its guns
        // after them.
        guns.clear();
        // The new engine is not given the seed from SetUp, so a test that relies on random draws
        // must seed it again.
        engine = std::make_unique<Engine>();
        posts.posts.clear();
        // The singletons were dropped, so the recorder has to be attached to the new bus.
        OrbEvents::Instance().SetPostObserver(&posts);
    }
    void LoadVideo() {
        // Completes the test video's load by hand; the frame after it lets the screen react.
        services.ads->video.CompleteLoad();
        Frames(1);
    }
    float StripX() const { return canvas->modelRect->anchoredPosition.x; }
    // Runs frames until the carousel glide ends (at most `limit` frames).
    int Glide(int limit = 200) {
        // Counts the frames that the glide took. It returns 0 when nothing was moving, and a
        // result equal to limit can mean that the strip is still on its way, so the cap keeps a
        // stuck glide from hanging the test.
        int n = 0;
        while (canvas->isModelMove && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }

    std::unique_ptr<Engine> engine;
    TestServices services;
    PostRecorder posts;
    log::Capture logs;

    // Plain pointers into the engine's objects, filled by Build and null until then. The fixture
    // does not own them and must not delete them.
    GameObject* root = nullptr;
    GameObject* strip = nullptr;
    GameObject* stripObj = nullptr;
    GunCanvas* canvas = nullptr;
    SettingUI* settingUI = nullptr;
    UnLockGunTip* unlockTip = nullptr;
    TeachingGiftUI* gift = nullptr;
    std::vector<GunParameter*> guns;
};

}  // namespace rg::game::test
