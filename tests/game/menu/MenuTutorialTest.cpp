// The garage's tutorial layer on the code-built garage: the stages a new
// player goes through across visits, the one-time coin gifts, the
// full-upgrade lesson after the first loss of level 3, and the lesson flag
// sent to the daily check-in.
#include <set>

#include "engine/prefs/Prefs.h"
#include "game/battle/effects/TargetHole.h"
#include "game/menu/TeachUICon.h"
#include "tests/engine/prefs/FailingVfs.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/game/menu/GarageFixture.h"
#include "tests/support/CaseNames.h"

namespace rg::game::test {
namespace {

using Names = std::set<std::string>;

// Builds a garage and its tutorial layer in code and checks which highlights, tips and finger are
// on screen as messages, button presses and new visits move the lessons on. The stage, the gift
// flags and the coins live in the Prefs store, which Revisit keeps while the scene is built anew,
// so a test writes its starting state there before it enters. ShownTeach gathers the visible
// objects into a set of names, and comparing the whole set also catches an object that was left
// on. GunMaxLesson extends the fixture with a prepared store for the full-upgrade lesson, and its
// parameterised suites vary that store.
class MenuTutorial : public Garage {
  protected:
    // The tutorial layer over the garage: every highlight, tip and the
    // finger start hidden, as authored.
    void BuildTeach() {
        // Everything down to the last reference is created inside this batch, because the holes
        // and the finger refer to each other's objects. Wiring for a new field of the tutorial
        // layer belongs before EndCreationBatch.
        engine->BeginCreationBatch();
        GameObject* layer = Child(root, "Teach", {1080, 1920});
        teach = layer->AddComponent<TeachUICon>();
        // The parameter highlights sit in a row group of their own, as in the
        // garage; each spotlights a control of the garage's own rows and
        // sends the finger to a point on it, across parents.
        GameObject* rows = Child(layer, "Params", {1080, 700});
        // The highlights' group and the controls' group are shifted by different amounts, so a
        // highlight that merely copied its control's local position would land beside it. For
        // teach2 the control's offsets add up to 270, -480, not 300, -500.
        rows->GetComponent<ui::RectTransform>()->anchoredPosition = {40, -350};
        GameObject* controls = Child(root, "Controls", {1080, 1920});
        controls->GetComponent<ui::RectTransform>()->anchoredPosition = {-30, 20};
        std::vector<TargetHole2*> holes;
        // The position given is that of the control, not of the highlight. The highlight stays
        // where Child puts it, and only TargetHole2 can bring it over the control, which is what
        // FingerOn later measures.
        auto spot = [&](const char* name, Vec2 at, GameObject* parent = nullptr) {
            GameObject* go = Child(parent ? parent : layer, name, {200, 100});
            // Switched off before the hole is added, so the highlight begins hidden.
            go->SetActive(false);
            GameObject* control = Child(controls, std::string(name) + "Control", {180, 80});
            control->GetComponent<ui::RectTransform>()->anchoredPosition = at;
            GameObject* point = Child(control, "FingerAt", {10, 10});
            // Off the middle but inside the control, whose half size is 90 by 40. A finger placed
            // at the control's centre would therefore be told apart from one at the pointing spot.
            point->GetComponent<ui::RectTransform>()->anchoredPosition = {-60, -20};
            auto* hole = go->AddComponent<TargetHole2>();
            hole->targetRect = control->GetComponent<ui::RectTransform>();
            hole->fingleTargetRect = point->GetComponent<ui::RectTransform>();
            // The finger does not exist yet, so the holes are remembered and receive it in the
            // loop further down.
            holes.push_back(hole);
            return go->GetComponent<ui::RectTransform>();
        };
        auto tip = [&](const char* name) {
            GameObject* go = Child(layer, name);
            go->SetActive(false);
            return go;
        };
        // teach1 hangs directly on the layer while the others sit in the shifted group, so both
        // kinds of parent are covered.
        teach->teach1 = spot("teach1", {0, -800});
        teach->teach2 = spot("teach2", {300, -500}, rows);
        teach->teach3 = spot("teach3", {300, -100}, rows);
        teach->teach3_1 = spot("teach3_1", {300, -400}, rows);
        teach->teach3_2 = spot("teach3_2", {300, -300}, rows);
        teach->teach3_3 = spot("teach3_3", {300, -200}, rows);
        teach->tip1 = tip("tip1");
        teach->tip2 = tip("tip2");
        teach->tip2_1 = tip("tip2_1");
        teach->tip3 = tip("tip3");
        teach->tip3_1 = tip("tip3_1");
        teach->tip3_2 = tip("tip3_2");
        teach->tip3_3 = tip("tip3_3");
        GameObject* finger = Child(layer, "finger", {100, 100});
        finger->SetActive(false);
        teach->finger = finger->GetComponent<ui::RectTransform>();
        // All highlights share the one finger; whichever step is active moves it.
        for (TargetHole2* hole : holes) hole->fingleRect = teach->finger;
        teach->tipGunMax = Label(layer, "tipGunMax");
        teach->tipGunMax->gameObject().SetActive(false);
        engine->EndCreationBatch();
    }
    // A visit of the garage: the screen, the tutorial layer and its first frame.
    void Visit() {
        // Build must come first, since BuildTeach hangs its objects on the root. The single frame
        // shows the highlight but not yet the finger, so tests that expect the finger run another.
        Build(DefaultGuns());
        BuildTeach();
        Frames(1);
    }
    // Leaves the garage and comes back: a new scene over the same store.
    void Revisit() {
        // Pointers into the old garage, teach among them, are stale from here until Visit has
        // built the new one. The recorded posts start over too, while the analytics events go on
        // adding up.
        StopAndStartAgain();
        Visit();
    }

    // The tutorial objects on screen.
    Names ShownTeach() const {
        // Looks at each object's own active flag, not at its parents'. The names are those given
        // in BuildTeach, so the expected sets must use the same spelling.
        Names out;
        for (const auto& t : {teach->teach1, teach->teach2, teach->teach3, teach->teach3_1,
                              teach->teach3_2, teach->teach3_3, teach->finger}) {
            if (t->gameObject().activeSelf()) out.insert(t->gameObject().name());
        }
        for (const auto& t : {teach->tip1, teach->tip2, teach->tip2_1, teach->tip3, teach->tip3_1,
                              teach->tip3_2, teach->tip3_3}) {
            if (t->activeSelf()) out.insert(t->name());
        }
        if (teach->tipGunMax->gameObject().activeSelf()) out.insert("tipGunMax");
        return out;
    }
    // The payloads of every M_TEACH_INTEACHING post so far.
    std::vector<bool> InTeachingPosts() const {
        std::vector<bool> out;
        for (const auto& p : posts.posts) {
            if (p.name != GameConfig::M_TEACH_INTEACHING) continue;
            // The pointer form of any_cast gives null for another type instead of throwing. Such a
            // post fails the test and is recorded as false, which keeps the list's length right.
            const bool* b = std::any_cast<bool>(&p.data);
            EXPECT_NE(b, nullptr) << "the lesson flag is a bool";
            out.push_back(b && *b);
        }
        return out;
    }
    static void Post(const char* name) { OrbEvents::Instance().PostEvent(name); }
    static int Coins() { return GameData::Instance().UserCoin(); }
    // The default of -1 lies outside the stages, so a stage that was never stored cannot be
    // mistaken for stage 1.
    static int Stage() { return Prefs::GetInt(TeachUICon::kTeachingType, -1); }
    static Vec3 Centre(const ui::RectTransform* rt) {
        const auto c = rt->GetWorldCorners();
        return (c[0] + c[2]) * 0.5f;
    }
    // Compares in the plane only; depth is ignored, and a hundredth of a unit is allowed for
    // rounding.
    static bool Near(Vec3 a, Vec3 b) {
        return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
    }
    // The highlight over its control and the finger on the control's
    // pointing spot, as the layout places them.
    bool FingerOn(const ui::RectTransform* spot) const {
        const auto* hole = spot->gameObject().GetComponent<TargetHole2>();
        return hole && Shown(&teach->finger->gameObject()) &&
               Near(Centre(spot), Centre(hole->targetRect.get())) &&
               Near(Centre(teach->finger.get()), Centre(hole->fingleTargetRect.get()));
    }

    // Belongs to the engine's scene and is replaced on each visit.
    TeachUICon* teach = nullptr;
};

TEST_F(MenuTutorial, FirstVisitPointsAtStartAndTheFingerFollowsAFrameLater) {
    Visit();
    EXPECT_EQ(ShownTeach(), (Names{"teach1", "tip1"}));
    EXPECT_EQ(Events("tutorial_begin"), 0);
    EXPECT_TRUE(InTeachingPosts().empty()) << "the flag goes out once the steps are set up";

    Frames(1);
    EXPECT_EQ(ShownTeach(), (Names{"teach1", "tip1", "finger"}));
    EXPECT_TRUE(FingerOn(teach->teach1.get()));
    EXPECT_EQ(Events("tutorial_begin"), 1);
    EXPECT_EQ(InTeachingPosts(), std::vector<bool>{true});

    // The large button with the free gun 1 selected.
    canvas->OnClickStartGame();
    // No frame is run between the press and these checks, so the message, the hiding and the new
    // stage must all happen within the click.
    EXPECT_EQ(posts.Count(GameConfig::M_TEACH_PLAY), 1);
    EXPECT_EQ(ShownTeach(), Names{});
    EXPECT_EQ(Stage(), 2);
    EXPECT_EQ(teach->teachType, 2);

    // Further frames must not send the flag again, even though the stage has changed since it was
    // sent.
    Frames(5);
    EXPECT_EQ(InTeachingPosts().size(), 1u) << "once per visit";
}

// The whole journey of a new player over several visits of the garage.
TEST_F(MenuTutorial, StagesSurviveRestartsAndTheBulletGiftIsPaidOnce) {
    Visit();
    Frames(1);
    // Posts the start button's message directly, which ends stage 1 without leaving the garage
    // through the button.
    Post(GameConfig::M_TEACH_PLAY);
    ASSERT_EQ(Stage(), 2);

    // Back from the first battle: buy bullets, with 300 coins to do it.
    const int before = Coins();
    Revisit();
    Frames(1);
    EXPECT_EQ(teach->teachType, 2);
    EXPECT_EQ(ShownTeach(), (Names{"teach2", "tip2", "finger"}));
    EXPECT_TRUE(FingerOn(teach->teach2.get()));
    EXPECT_EQ(Coins(), before + 300);
    // A missing key would read as true here, so false proves that the payment was written down.
    EXPECT_FALSE(Prefs::GetBool(TeachUICon::kTeachingCoins, true));
    EXPECT_EQ(Events("tutorial_complete"), 1);
    EXPECT_EQ(InTeachingPosts(), std::vector<bool>{true});

    // Leaving before buying: the step shows again, the coins do not come again.
    Revisit();
    Frames(1);
    // The stage alone decides what is shown, while the coins depend on their own stored flag. That
    // is why the step returns but the balance stays at 300 above the start.
    EXPECT_EQ(ShownTeach(), (Names{"teach2", "tip2", "finger"}));
    EXPECT_EQ(Coins(), before + 300);
    EXPECT_EQ(Events("tutorial_complete"), 2) << "logged on every visit in the bullet stage";

    // The refill button moves on to the four upgrades, finger and all.
    canvas->OnClickAddZiDan();
    EXPECT_EQ(Stage(), 3);
    EXPECT_EQ(ShownTeach(), (Names{"teach3", "tip3", "finger"}));

    EXPECT_TRUE(FingerOn(teach->teach3.get()));

    // Each row gives a message and what must be visible once it is handled, namely the next step
    // and not the one just finished. The highlight pointers belong to the current visit, so the
    // table has to be built after the last Revisit.
    const struct {
        const char* message;
        Names shown;
        ui::RectTransform* fingerAt;
    } steps[] = {
        {GameConfig::M_TEACH_UPGRADE_POWER,
         {"teach3_1", "tip3_1", "finger"},
         teach->teach3_1.get()},
        {GameConfig::M_TEACH_UPGRADE_SPEED,
         {"teach3_2", "tip3_2", "finger"},
         teach->teach3_2.get()},
        {GameConfig::M_TEACH_UPGRADE_BULLET,
         {"teach3_3", "tip3_3", "finger"},
         teach->teach3_3.get()},
        {GameConfig::M_TEACH_UPGRADE_RELOAD, {}, nullptr},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.message);
        Post(s.message);
        EXPECT_EQ(ShownTeach(), s.shown);
        // Only the reload upgrade, the row with nothing left to show, stores stage 4. Until then
        // the store stays at 3.
        EXPECT_EQ(Stage(), s.shown.empty() ? 4 : 3);
        if (s.fingerAt) {
            EXPECT_TRUE(FingerOn(s.fingerAt));
        }
    }

    // Done: later visits show nothing and tell the check-in so.
    Revisit();
    Frames(2);
    EXPECT_EQ(ShownTeach(), Names{});
    // One entry, false: a finished tutorial still reports to the check-in instead of staying
    // silent.
    EXPECT_EQ(InTeachingPosts(), std::vector<bool>{false});
    EXPECT_EQ(Events("tutorial_complete"), 2);
}

TEST_F(MenuTutorial, RefillWithoutCoinsStillEndsTheBulletStage) {
    Prefs::SetInt(TeachUICon::kTeachingType, 2);
    // Marks the 300 coins as already paid, so that entering in stage 2 leaves the balance at zero
    // and the refill is refused.
    Prefs::SetBool(TeachUICon::kTeachingCoins, false);
    Visit();
    Frames(1);
    ASSERT_EQ(Coins(), 0);
    const int stock = GameData::Instance().GetGunBullet(1);
    canvas->OnClickAddZiDan();
    EXPECT_EQ(GameData::Instance().GetGunBullet(1), stock) << "nothing bought";
    // The stage follows the press and not the purchase, so a player without coins is not held at
    // the bullet step.
    EXPECT_EQ(Stage(), 3);
    EXPECT_EQ(ShownTeach(), (Names{"teach3", "tip3", "finger"}));
}

// Messages of other stages change nothing.
struct IgnoredCase {
    int stage;
    const char* ignored;
};

class MenuTutorialIgnores : public MenuTutorial,
                            public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(MenuTutorialIgnores, MessagesOfOtherStages) {
    const IgnoredCase& c = GetParam();
    Prefs::SetInt(TeachUICon::kTeachingType, c.stage);
    // The stage is read from the store on entry, so it has to be written before the garage is
    // built.
    Revisit();
    Frames(1);
    // Taken as a snapshot because each stage has its own set on entry. The two frames run so far
    // have already brought in the finger where there is one, so it cannot appear later and look
    // like an effect of the message.
    const Names shown = ShownTeach();
    Post(c.ignored);
    EXPECT_EQ(ShownTeach(), shown);
    EXPECT_EQ(Stage(), c.stage);
}

INSTANTIATE_TEST_SUITE_P(Stages, MenuTutorialIgnores,
                         ::testing::Values(IgnoredCase{1, GameConfig::M_TEACH_BUYBULLET},
                                           IgnoredCase{1, GameConfig::M_TEACH_UPGRADE_RELOAD},
                                           IgnoredCase{2, GameConfig::M_TEACH_UPGRADE_POWER},
                                           IgnoredCase{3, GameConfig::M_TEACH_PLAY},
                                           IgnoredCase{3, GameConfig::M_TEACH_BUYBULLET},
                                           IgnoredCase{4, GameConfig::M_TEACH_PLAY},
                                           IgnoredCase{4, GameConfig::M_TEACH_BUYBULLET},
                                           IgnoredCase{4, GameConfig::M_TEACH_UPGRADE_POWER},
                                           IgnoredCase{4, GameConfig::M_TEACH_UPGRADE_SPEED},
                                           IgnoredCase{4, GameConfig::M_TEACH_UPGRADE_BULLET},
                                           IgnoredCase{4, GameConfig::M_TEACH_UPGRADE_RELOAD}),
                         [](const ::testing::TestParamInfo<IgnoredCase>& info) {
                             // The stage is part of the name because several messages appear under
                             // more than one stage, and test names must be unique.
                             return "Stage" + std::to_string(info.param.stage) + "_" +
                                    rg::test::CaseName(info.param.ignored);
                         });

// Entering in stage 3 shows nothing until an upgrade arrives, then its successor.
TEST_F(MenuTutorial, StageThreeOnEntryWaitsForTheDamageUpgrade) {
    // Stage 3 alone does not bring up teach3; on the normal way that highlight comes from the
    // refill in stage 2. After a restart the first upgrade message therefore leads straight to
    // teach3_1.
    Prefs::SetInt(TeachUICon::kTeachingType, 3);
    Revisit();
    Frames(1);
    EXPECT_EQ(ShownTeach(), Names{});
    EXPECT_EQ(InTeachingPosts(), std::vector<bool>{false});
    Post(GameConfig::M_TEACH_UPGRADE_POWER);
    EXPECT_EQ(ShownTeach(), (Names{"teach3_1", "tip3_1"})) << "the finger stays as it was: off";
}

// A stored stage outside 1 to 4 and the set it must lead to. Values below the range act as stage
// 1, so -5 shows teach1, and values above it act as stage 4, so 9 shows nothing.
struct EditedStageCase {
    const char* what;
    int stored;
    Names shown;  // on entry, before the finger follows
};

class MenuTutorialEditedStage : public MenuTutorial,
                                public ::testing::WithParamInterface<EditedStageCase> {};

TEST_P(MenuTutorialEditedStage, IsBroughtIntoTheFourStagesWithALogLine) {
    const EditedStageCase& c = GetParam();
    Prefs::SetInt(TeachUICon::kTeachingType, c.stored);
    // Cleared just before entering, so the line looked for below comes from this visit.
    logs.Clear();
    Revisit();
    EXPECT_EQ(ShownTeach(), c.shown);
    EXPECT_TRUE(logs.Contains("'TeachingType' = " + std::to_string(c.stored)));
}

INSTANTIATE_TEST_SUITE_P(StoredStage, MenuTutorialEditedStage,
                         ::testing::Values(EditedStageCase{"zero", 0, {"teach1", "tip1"}},
                                           EditedStageCase{"below zero", -5, {"teach1", "tip1"}},
                                           EditedStageCase{"past the last", 9, {}}),
                         rg::test::NameByWhat());

// The store before the full-upgrade lesson's visit.
struct GunMaxSetup {
    // The defaults meet every condition of the lesson: one loss, gun 1 stored, levels below the
    // maximum and the lesson still pending. A case names only what differs, in the order of
    // declaration, as designated initialisers require.
    int failures = 1;
    int storedGun = 1;
    int damageLv = 1, intervalLv = 1, magazineLv = 1, reloadLv = 1;
    bool fullStock = false;
    bool lessonPending = true;
};

// The full-upgrade lesson, run in stage 4 so that only it shows.
class GunMaxLesson : public MenuTutorial {
  protected:
    using Setup = GunMaxSetup;
    // Two frames pass in all, one inside Revisit and one here, so the finger is already on screen
    // when a test looks.
    void Enter(const Setup& s) {
        Prepare(s);
        Revisit();
        Frames(1);
    }
    // The store as Enter leaves it, before the garage is entered.
    void Prepare(const Setup& s) {
        Prefs::SetInt(TeachUICon::kTeachingType, 4);
        Prefs::SetInt("Level3Failure", s.failures);
        Prefs::SetBool(TeachUICon::kTeachingGunMax, s.lessonPending);
        GameData::ResetForTests();  // read the store afresh
        GameData& data = GameData::Instance();
        // The gun is unlocked before it is selected at the end. The levels and bullets go to gun 1
        // whichever gun is stored, so the case with gun 3 differs from a passing one only in its
        // selection.
        data.UnlockGun(s.storedGun);
        data.SavaGunDmageLv(1, s.damageLv);
        data.SavaGunSheJiLv(1, s.intervalLv);
        data.SavaGunDanJiaLv(1, s.magazineLv);
        data.SavaGunHuanDanLv(1, s.reloadLv);
        data.SavaGunBullet(1, s.fullStock ? 999 : 100);
        data.GunID(s.storedGun);
        // Read after the store is complete and before the garage is entered, because the entry
        // itself pays the gift.
        coinsBefore = Coins();
    }
    int coinsBefore = 0;
};

struct GunMaxPointCase {
    const char* what;
    GunMaxSetup setup;
    Names shown;
};

class GunMaxLessonPoints : public GunMaxLesson,
                           public ::testing::WithParamInterface<GunMaxPointCase> {};

TEST_P(GunMaxLessonPoints, AtTheFirstParameterBelowItsMaximum) {
    const GunMaxPointCase& c = GetParam();
    // Each row starts from an empty store, so no paid gift or finished lesson from elsewhere can
    // count against it.
    Prefs::DeleteAll();
    Enter(c.setup);
    EXPECT_TRUE(teach->isTeachingGunMax);
    EXPECT_EQ(ShownTeach(), c.shown);
    // The gift comes with the entry, before any step is taken.
    EXPECT_EQ(Coins(), coinsBefore + 600);
    EXPECT_EQ(Events("Teaching_GunMax"), 1);
    EXPECT_EQ(InTeachingPosts(), std::vector<bool>{true});
    EXPECT_EQ(TextOf(teach->tipGunMax), TeachUICon::kGunMaxTipEnglish);
    services.analytics->events.clear();
}

// The parameters are tried in the order damage, interval, magazine, reload, and 5 is the maximum.
// With levels 5, 5, 1, 1 the first two are passed over and the magazine's teach3_2 is shown.
INSTANTIATE_TEST_SUITE_P(
    Levels, GunMaxLessonPoints,
    ::testing::Values(
        GunMaxPointCase{"nothing maxed", {}, {"teach3", "tip3", "finger", "tipGunMax"}},
        GunMaxPointCase{
            "damage maxed", {.damageLv = 5}, {"teach3_1", "tip3_1", "finger", "tipGunMax"}},
        GunMaxPointCase{"damage and interval maxed",
                        {.damageLv = 5, .intervalLv = 5},
                        {"teach3_2", "tip3_2", "finger", "tipGunMax"}},
        GunMaxPointCase{"only reload left",
                        {.damageLv = 5, .intervalLv = 5, .magazineLv = 5},
                        {"teach3_3", "tip3_3", "finger", "tipGunMax"}}),
    rg::test::NameByWhat());

// Each row changes the default setup so that one condition of the lesson no longer holds.
struct GunMaxSkipCase {
    const char* what;
    GunMaxSetup setup;
};

class GunMaxLessonSkipped : public GunMaxLesson,
                            public ::testing::WithParamInterface<GunMaxSkipCase> {};

TEST_P(GunMaxLessonSkipped, WhenItsConditionsFail) {
    const GunMaxSkipCase& c = GetParam();
    Prefs::DeleteAll();
    Enter(c.setup);
    EXPECT_FALSE(teach->isTeachingGunMax);
    EXPECT_EQ(ShownTeach(), Names{});
    EXPECT_EQ(Coins(), coinsBefore);
    EXPECT_EQ(InTeachingPosts(), std::vector<bool>{false});
}

// The loss count has to be exactly one, so both 0 and 2 keep the lesson away.
INSTANTIATE_TEST_SUITE_P(
    Conditions, GunMaxLessonSkipped,
    ::testing::Values(GunMaxSkipCase{"level 3 lost twice", {.failures = 2}},
                      GunMaxSkipCase{"level 3 never lost", {.failures = 0}},
                      GunMaxSkipCase{"another gun stored", {.storedGun = 3}},
                      GunMaxSkipCase{"already run once", {.lessonPending = false}},
                      GunMaxSkipCase{
                          "all four at the maximum",
                          {.damageLv = 5, .intervalLv = 5, .magazineLv = 5, .reloadLv = 5}}),
    rg::test::NameByWhat());

TEST_F(GunMaxLesson, RunsOnceAndPaysOnce) {
    Enter({});
    ASSERT_TRUE(teach->isTeachingGunMax);
    // Both keys are read with true as default, so false means that each was stored. One stops the
    // lesson from running again and the other stops its coins.
    EXPECT_FALSE(Prefs::GetBool(TeachUICon::kTeachingGunMax, true));
    EXPECT_FALSE(Prefs::GetBool(TeachUICon::kTeachingGunMaxCoins, true));
    const int paid = Coins();

    Revisit();
    Frames(1);
    // Whether the lesson is running is held by the layer alone, so leaving the garage in the
    // middle ends it for good.
    EXPECT_FALSE(teach->isTeachingGunMax) << "not persisted";
    EXPECT_EQ(ShownTeach(), Names{});
    EXPECT_EQ(Coins(), paid);

    // The gift key guards on its own: a lesson that runs again (the flag put
    // back) does not pay a second time.
    Prefs::SetBool(TeachUICon::kTeachingGunMax, true);
    Revisit();
    Frames(1);
    EXPECT_TRUE(teach->isTeachingGunMax);
    EXPECT_EQ(Coins(), paid);
}

// Repeats the lesson's start with 0, 1, 2 and more writes allowed, up to 7, until the lesson
// reaches the disk. After each round the file must hold the finished marker, the coin marker and
// the coins together, or none of them; a player must not lose the lesson without its pay or be
// paid twice.
TEST_F(GunMaxLesson, ADiskThatFillsAsTheLessonStartsStoresItsMarkerWithItsCoinsOrNeither) {
    rg::test::TempDir dir;
    rg::test::FailingVfs disk;
    const auto file = dir / PrefsStore::kFileName;
    bool given = false;
    for (int writes = 0; writes < 8 && !given; ++writes) {
        SCOPED_TRACE(std::to_string(writes) + " writes before the disk filled");
        // A fresh folder for every round, so nothing a failed round wrote is found by the next.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        Prefs::Use(PrefsStore::Open(file));
        // Runs with writing unrestricted, so the starting state is on disk in full and the limit
        // set next applies to the visit alone.
        Prepare({});
        rg::test::FailingVfs::writesLeft = writes;
        Revisit();
        Frames(1);
        // Lifted before the file is checked, and in time for the next round's preparation.
        rg::test::FailingVfs::writesLeft = -1;
        // A second store opened from the same file shows what was really written, not what the
        // running game holds in memory.
        auto onDisk = PrefsStore::Open(file);
        // The marker turns to 0 once the lesson is used up. A missing key reads as 1, which counts
        // as not given.
        given = !onDisk->GetInt(TeachUICon::kTeachingGunMax, 1);
        EXPECT_EQ(onDisk->GetInt(TeachUICon::kTeachingGunMaxCoins, 1), given ? 0 : 1);
        EXPECT_EQ(onDisk->GetInt("PlayerCoins", 0),
                  given ? coinsBefore + TeachUICon::kGunMaxCoins : coinsBefore);
        // The balance in the running game must match the file, so a payment that could not be
        // saved is not shown to the player either.
        EXPECT_EQ(Coins(), onDisk->GetInt("PlayerCoins", 0));
    }
    EXPECT_TRUE(given) << "the lesson was given once the disk had room";
    Prefs::Use(PrefsStore::OpenInMemory());  // off the file before the disk goes
}

TEST_F(GunMaxLesson, UpgradingTheLastParameterMovesOnToBulletsThenEnds) {
    // Only damage is short of its maximum, by one level, so a single upgrade completes all four.
    Enter({.damageLv = 4, .intervalLv = 5, .magazineLv = 5, .reloadLv = 5});
    ASSERT_EQ(ShownTeach(), (Names{"teach3", "tip3", "finger", "tipGunMax"}));
    GameData::Instance().AddCoins(100000, false);

    canvas->OnClickUpDamage();
    ASSERT_EQ(GameData::Instance().GetGunDmageLv(1), 5);
    // The bullet step uses the highlight of stage 2 but its own tip, tip2_1 and not tip2.
    EXPECT_EQ(ShownTeach(), (Names{"teach2", "tip2_1", "finger"}))
        << "message hidden, bullets next";
    EXPECT_TRUE(FingerOn(teach->teach2.get()));

    // Refills until the stock is full; only the last one ends the lesson.
    int refills = 0;
    // The limit of 100 ends the loop if refills stop adding bullets, and the assertion after it
    // then reports the failure.
    while (!GameData::Instance().IsCurGunMaxBullets() && refills < 100) {
        EXPECT_EQ(ShownTeach(), (Names{"teach2", "tip2_1", "finger"}));
        canvas->OnClickAddZiDan();
        ++refills;
    }
    ASSERT_TRUE(GameData::Instance().IsCurGunMaxBullets());
    // With a single refill the check inside the loop would have run only before any bullets were
    // bought.
    EXPECT_GT(refills, 1);
    EXPECT_EQ(ShownTeach(), Names{});
}

// A step the coins do not pay for opens the shop; with no video to earn
// coins there the spotlight would keep the garage covered, so the lesson
// ends and leaves every control free.
struct GunMaxShortCase {
    const char* what;
    GunMaxSetup setup;
    void (GunCanvas::*paid)();  // a step paid for first, or none
    // The press that the emptied purse cannot pay for. It is a pointer to a GunCanvas method, so
    // the case goes through the real button handler.
    void (GunCanvas::*press)();
};

class GunMaxLessonShort : public GunMaxLesson,
                          public ::testing::WithParamInterface<GunMaxShortCase> {};

TEST_P(GunMaxLessonShort, EndsWhenItsStepCostsMoreThanTheCoins) {
    const GunMaxShortCase& c = GetParam();
    Prefs::DeleteAll();
    Enter(c.setup);
    ASSERT_TRUE(teach->isTeachingGunMax);
    if (c.paid) {
        // Enough coins for the first step, so that it succeeds and takes the lesson from the
        // upgrades to the bullets.
        GameData::Instance().AddCoins(100000, true);
        (canvas->*c.paid)();
    }
    ASSERT_NE(ShownTeach(), Names{});
    // Sets the balance to zero and so undoes both the gift and the coins added above; the next
    // press is then bound to be refused.
    GameData::Instance().UserCoin(0);
    (canvas->*c.press)();
    ASSERT_TRUE(canvas->shopUI->IsShowing()) << "the purchase was refused";
    EXPECT_FALSE(teach->isTeachingGunMax);
    EXPECT_EQ(ShownTeach(), Names{});
    // Coins from elsewhere later do not bring it back.
    GameData::Instance().AddCoins(100000, true);
    // With coins again, the upgrade goes through and sends its message, which an ended lesson must
    // not answer.
    canvas->OnClickUpDamage();
    EXPECT_EQ(ShownTeach(), Names{});
}

// In the second row reload goes from 4 to 5 and completes the upgrades. The stock is still 100 of
// 999, so the bullet step follows, and that is the step left unpaid.
INSTANTIATE_TEST_SUITE_P(
    Steps, GunMaxLessonShort,
    ::testing::Values(GunMaxShortCase{"an upgrade", {}, nullptr, &GunCanvas::OnClickUpDamage},
                      GunMaxShortCase{
                          "the bullets after the upgrades",
                          {.damageLv = 5, .intervalLv = 5, .magazineLv = 5, .reloadLv = 4},
                          &GunCanvas::OnClickUpHuanDan,
                          &GunCanvas::OnClickAddZiDan}),
    rg::test::NameByWhat());

TEST_F(GunMaxLesson, AllMaxedAndFullStockShowsNothing) {
    // Reached from a parameter message: the lesson ends without a bullet step.
    Enter({.damageLv = 5, .intervalLv = 5, .magazineLv = 5, .reloadLv = 4, .fullStock = true});
    // The full stock does not prevent the lesson from starting; one missing reload level is
    // enough. It matters only after the upgrade, when no bullets are left to buy.
    ASSERT_TRUE(teach->isTeachingGunMax);
    GameData::Instance().AddCoins(100000, false);
    canvas->OnClickUpHuanDan();
    EXPECT_EQ(ShownTeach(), Names{});
}

TEST_F(GunMaxLesson, MessageIsInChineseForChinesePlayers) {
    DeviceLanguage::SetOverride(SystemLanguage::Chinese);
    Enter({});
    // The tip's text is set during the entry, so the override is needed only until then. Clearing
    // it before the check keeps it from reaching other tests.
    DeviceLanguage::ClearOverride();
    EXPECT_EQ(TextOf(teach->tipGunMax), TeachUICon::kGunMaxTipChinese);
}

}  // namespace
}  // namespace rg::game::test
