/*
 * Feeds pointer events into a canvas scene and checks which component gets them, in what order and
 * with what data. A test builds its elements, pushes Down, Move, Up or Cancel events and runs a
 * Frame, then reads a Recorder's log or the counters its click listeners raise; Tap serves where
 * only the click matters. The binding test follows the same route one step further, from an event
 * to an operation found by name in the type registry. That registry and the multi-touch switch are
 * shared by the whole process, not owned by a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestScene.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "tests/support/CaseNames.h"

namespace rg::ui {
namespace {

using test::UITestScene;
using Kind = PointerEvent::Kind;

// Records every pointer event it gets.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
  public:
    // Names in order of arrival, so a test can compare the whole sequence and not just counts.
    std::vector<std::string> log;
    // Adds up drag events only. Movement made before the drag begins counts here only if a drag
    // event's delta carries it.
    Vec2 dragSum{0, 0};
    // A copy, since a handler is only lent a reference to the event data.
    PointerEventData last;
    void OnPointerDown(PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(PointerEventData& d) override { Note("click", d); }
    void OnBeginDrag(PointerEventData& d) override { Note("begin", d); }
    void OnDrag(PointerEventData& d) override {
        dragSum += d.delta;
        Note("drag", d);
    }
    void OnEndDrag(PointerEventData& d) override { Note("end", d); }
    int Count(const std::string& what) const {
        return int(std::count(log.begin(), log.end(), what));
    }

  private:
    void Note(const char* what, PointerEventData& d) {
        log.push_back(what);
        last = d;
    }
};

// What AddButton made, for a test to adjust. The pointers do not own the components.
struct Clickable {
    Image* image;
    Button* button;
    int clicks = 0;
};

Clickable AddButton(UITestScene& s, const std::string& name, Vec2 pos, Vec2 size,
                    GameObject* parent = nullptr) {
    // The order of calls matters to the tests: among siblings, the element added later lies on
    // top.
    RectTransform* rt = s.Element(name, pos, size, parent);
    Clickable c;
    // The image is the graphic a touch can hit; the button on the same object turns the hit into a
    // click.
    c.image = rt->gameObject().AddComponent<Image>();
    c.button = rt->gameObject().AddComponent<Button>();
    return c;
}

// The canvas is 1080 x 1920 layout units on a 1080 x 1920 screen, so layout
// offsets from the centre are pixels from (540, 960).
constexpr Vec2 kCentre{540, 960};

TEST(EventRouting, TopmostTargetTakesTheClick) {
    UITestScene s;
    int below = 0, above = 0;
    Clickable a = AddButton(s, "below", {0, 0}, {300, 300});
    // It spans x from -50 to 250 around the centre and the lower one from -150 to 150, so they
    // overlap between -50 and 150.
    Clickable b = AddButton(s, "above", {100, 0}, {300, 300});  // later sibling: drawn on top
    a.button->onClick.AddListener([&] { ++below; });
    b.button->onClick.AddListener([&] { ++above; });
    s.Tap(kCentre + Vec2(50, 0));  // inside both
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    s.Tap(kCentre + Vec2(-100, 0));  // only inside the lower one
    EXPECT_EQ(below, 1);

    // A graphic that is not a raycast target lets the touch through.
    b.image->raycastTarget = false;
    // The same spot as the first tap, now reaching the lower button: below goes from 1 to 2 and
    // above stays at 1.
    s.Tap(kCentre + Vec2(50, 0));
    EXPECT_EQ(below, 2);
    EXPECT_EQ(above, 1);

    // A canvas with a higher sorting order is above, whatever the creation order.
    GameObject* top = s.engine.CreateObject("popup");
    top->AddComponent<RectTransform>();
    auto* topCanvas = top->AddComponent<Canvas>();
    top->AddComponent<CanvasScaler>();
    int popup = 0;
    Clickable p = AddButton(s, "popup-button", {0, 0}, {100, 100}, top);
    p.button->onClick.AddListener([&] { ++popup; });
    // The popup was created last, so 5 against 1 puts the older canvas on top and shows that
    // creation order does not decide.
    s.canvas->sortingOrder = 5;
    topCanvas->sortingOrder = 1;
    // The upper button still lets touches through here, so this tap counts for below.
    s.Tap(kCentre);
    EXPECT_EQ(popup, 0);
    EXPECT_EQ(below, 3);
    topCanvas->sortingOrder = 10;
    s.Tap(kCentre);
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(below, 3);
}

// One way of putting a button out of use, and back.
struct Unusable {
    const char* what;
    // A plain function pointer, so the rows' lambdas cannot capture; what they change has to come
    // in as an argument. Passing true puts the button out of use, false restores it.
    void (*set)(Button& button, CanvasGroup& group, bool unusable);
};
// GoogleTest finds this by the argument's namespace and prints the row's name in place of its raw
// bytes.
void PrintTo(const Unusable& row, std::ostream* os) { *os << row.what; }

class UnusableButton : public ::testing::TestWithParam<Unusable> {};

TEST_P(UnusableButton, DoesNotClickUntilUsableAgain) {
    UITestScene s;
    Clickable c = AddButton(s, "buy", {0, 0}, {300, 120});
    int clicks = 0;
    c.button->onClick.AddListener([&] { ++clicks; });
    // The group sits on the canvas object and not on the button, so its row also shows that the
    // setting reaches the elements below it.
    CanvasGroup* group = s.canvasObject->AddComponent<CanvasGroup>();
    GetParam().set(*c.button, *group, true);
    s.Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    // The second tap proves that the first one failed because of the setting and not because it
    // missed the button.
    GetParam().set(*c.button, *group, false);
    s.Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

// Each row negates its flag, because the switches it drives say usable, visible or enabled while
// the flag says the opposite.
INSTANTIATE_TEST_SUITE_P(
    Ways, UnusableButton,
    ::testing::Values(Unusable{"not interactable",
                               [](Button& b, CanvasGroup&, bool off) { b.SetInteractable(!off); }},
                      Unusable{"component disabled",
                               [](Button& b, CanvasGroup&, bool off) { b.SetEnabled(!off); }},
                      Unusable{"object hidden", [](Button& b, CanvasGroup&,
                                                   bool off) { b.gameObject().SetActive(!off); }},
                      Unusable{"group not interactable",
                               [](Button&, CanvasGroup& g, bool off) { g.interactable = !off; }}),
    rg::test::NameByWhat());

TEST(EventRouting, ANonInteractableButtonShowsTheDisabledTint) {
    UITestScene s;
    Clickable c = AddButton(s, "buy", {0, 0}, {300, 120});
    c.button->SetInteractable(false);
    // With no fade the tint reaches its final value within the one frame below; a longer fade
    // would leave it part way.
    c.button->colors.fadeDuration = 0;
    s.Frame();
    EXPECT_EQ(c.image->tintColor(), c.button->colors.disabledColor);
}

TEST(EventRouting, EventsBubbleToTheNearestHandlerAbove) {
    UITestScene s;
    RectTransform* pad = s.Element("pad", {0, 0}, {600, 600});
    pad->gameObject().AddComponent<Image>();
    auto* rec = pad->gameObject().AddComponent<Recorder>();
    // A picture on the pad with no handlers of its own.
    RectTransform* icon = s.Element("icon", {0, 0}, {100, 100}, &pad->gameObject());
    icon->gameObject().AddComponent<Image>();
    // All three events wait for one Frame, which must handle them one by one and in order.
    s.Push(Kind::Down, kCentre);
    s.Push(Kind::Move, kCentre + Vec2(30, 0));
    s.Push(Kind::Up, kCentre + Vec2(30, 0));
    s.Frame();
    // The single 30 pixel move passes the drag threshold and yields both begin and drag. The
    // release is over the pad that was pressed, so the click still comes, after up and before end.
    EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "begin", "drag", "up", "click", "end"}));
}

TEST(EventRouting, DragMovementAddsUpToThePointersTravel) {
    UITestScene s;
    RectTransform* pad = s.Element("pad", {0, 0}, {800, 800});
    pad->gameObject().AddComponent<Image>();
    auto* rec = pad->gameObject().AddComponent<Recorder>();
    const Vec2 start = kCentre + Vec2(-100, -100);
    s.Push(Kind::Down, start);
    s.Frame();
    // Small steps first (below the drag threshold), then larger ones over frames.
    const Vec2 steps[] = {{2, 1}, {3, 2}, {4, -1}, {20, 15}, {-7, 30}, {55, 0}, {0, -12}};
    Vec2 pos = start;
    for (Vec2 step : steps) {
        pos += step;
        s.Push(Kind::Move, pos);
        // A frame for each step, so the press and the drag have to carry over from frame to frame.
        s.Frame();
    }
    EXPECT_EQ(rec->Count("begin"), 1);
    // The steps sum to (77, 35). The first three, (9, 2) together, come before the drag begins, so
    // its first drag event has to make up for them or the sum falls short.
    EXPECT_NEAR(rec->dragSum.x, pos.x - start.x, 1e-3f);
    EXPECT_NEAR(rec->dragSum.y, pos.y - start.y, 1e-3f);
    // Each drag reports the movement since the previous drag event.
    s.Push(Kind::Move, pos + Vec2(5, 6));
    s.Frame();
    // An exact comparison is fine: these small whole numbers have no rounding in a float.
    EXPECT_EQ(rec->last.delta, Vec2(5, 6));
    s.Push(Kind::Up, pos + Vec2(5, 6));
    s.Frame();
    EXPECT_EQ(rec->Count("end"), 1);
    // The last event is the end of the drag, which still knows where the press began, however far
    // the pointer has gone.
    EXPECT_EQ(rec->last.pressPosition, start);
    EXPECT_EQ(rec->last.position, pos + Vec2(5, 6));
}

// A touch the phone took away (a system gesture from the screen's edge)
// lets go of what it pressed and ends its drag, but taps nothing.
TEST(EventRouting, ACancelledTouchEndsThePressAndTheDragButNeverClicks) {
    UITestScene s;
    RectTransform* pad = s.Element("pad", {0, 0}, {600, 600});
    pad->gameObject().AddComponent<Image>();
    auto* rec = pad->gameObject().AddComponent<Recorder>();
    s.Push(Kind::Down, kCentre);
    // Cancelled before it moved: the press gets its up, and there is no drag to end.
    s.Push(Kind::Cancel, kCentre);
    s.Push(Kind::Down, kCentre);
    s.Push(Kind::Move, kCentre + Vec2(40, 0));
    // Cancelled in mid-drag: both up and end are due, with no click between them.
    s.Push(Kind::Cancel, kCentre + Vec2(40, 0));
    s.Frame();
    EXPECT_EQ(rec->log,
              (std::vector<std::string>{"down", "up", "down", "begin", "drag", "up", "end"}));
    s.Push(Kind::Down, kCentre);  // and the next touch taps as ever
    s.Push(Kind::Up, kCentre);
    s.Frame();
    // Counted over the whole log, so this one click also shows that neither cancelled touch added
    // its own.
    EXPECT_EQ(rec->Count("click"), 1);
}

TEST(EventRouting, ReleaseOutsideStillEndsTheDragButDoesNotClick) {
    UITestScene s;
    RectTransform* pad = s.Element("pad", {0, 0}, {200, 200});
    pad->gameObject().AddComponent<Image>();
    auto* rec = pad->gameObject().AddComponent<Recorder>();
    s.Push(Kind::Down, kCentre);
    // The pad reaches only 100 pixels from its centre, so even this first move is outside it. The
    // events keep going to the object that was pressed, not to what lies under the pointer.
    s.Push(Kind::Move, kCentre + Vec2(300, 0));
    s.Push(Kind::Move, kCentre + Vec2(700, 500));  // far outside the pad, still drags it
    s.Push(Kind::Up, Vec2(1070, 1900));
    s.Frame();
    // The first move gives begin and a drag, the second only a drag.
    EXPECT_EQ(rec->Count("drag"), 2);
    EXPECT_EQ(rec->Count("up"), 1);
    EXPECT_EQ(rec->Count("end"), 1);
    EXPECT_EQ(rec->Count("click"), 0);
    EXPECT_EQ(rec->last.position, Vec2(1070, 1900));

    // Pressing a button and releasing beside it is no click either.
    Clickable b = AddButton(s, "ok", {0, 400}, {200, 100});
    int clicks = 0;
    b.button->onClick.AddListener([&] { ++clicks; });
    // The button spans 350 to 450 above the centre, so the press is inside and the release at 600
    // is clear of it.
    s.Push(Kind::Down, kCentre + Vec2(0, 400));
    s.Push(Kind::Up, kCentre + Vec2(0, 600));
    s.Frame();
    EXPECT_EQ(clicks, 0);
}

TEST(EventRouting, OnlyTheFirstFingerCountsWithMultiTouchOff) {
    UITestScene s;
    // A static switch that outlives this test, so the last line turns it on again. An ASSERT in
    // between could return early and leave it off for the tests that follow.
    Input::SetMultiTouchEnabled(false);
    RectTransform* pad = s.Element("pad", {0, 0}, {1000, 1000});
    pad->gameObject().AddComponent<Image>();
    auto* rec = pad->gameObject().AddComponent<Recorder>();
    s.Push(Kind::Down, kCentre, 0);
    s.Push(Kind::Down, kCentre + Vec2(50, 50), 1);  // second finger: ignored
    s.Push(Kind::Move, kCentre + Vec2(200, 200), 1);
    s.Push(Kind::Up, kCentre + Vec2(200, 200), 1);
    s.Frame();
    EXPECT_EQ(rec->log, std::vector<std::string>{"down"});
    // The first finger has to lift before the next one presses. Both happen within one frame, so
    // the order of the events decides, not the frame.
    s.Push(Kind::Up, kCentre, 0);
    s.Push(Kind::Down, kCentre, 1);  // now the next finger is followed
    s.Frame();
    EXPECT_EQ(rec->Count("down"), 2);
    EXPECT_EQ(rec->last.pointerId, 1);
    Input::SetMultiTouchEnabled(true);
}

// A screen whose operations content binds by name.
class Screenlet : public Component {
  public:
    // Each operation leaves its mark in a field of its own, so a call bound to the wrong one shows
    // up.
    int pauses = 0;
    Vec2 dragged{0, 0};
    int item = 0;
    std::string opened;
    // The four signatures cover no argument, the event's data, a number and a text. The signature
    // decides which part of a PersistentCall is used.
    void OnClickPause() { ++pauses; }
    void DragRotation(PointerEventData& d) { dragged += d.delta; }
    void OnClickItem(int id) { item = id; }
    void OnClickOpen(const std::string& panel) { opened = panel; }
};
class Bystander : public Component {};
// A screen built on it answers to the operations its base declares.
class ScreenletWithExtras : public Screenlet {};

// Only stores the name; nothing checks here that the target has such an operation. The number and
// text arguments keep their defaults unless the caller sets them.
PersistentCall Call(GameObject* target, const char* method) {
    PersistentCall c;
    c.target = target;
    c.method = method;
    return c;
}

TEST(EventBindings, ContentBindsEventsToOperationsByName) {
    RegisterComponent<Screenlet>(TypeRegistry::Global(), "Screenlet")
        .Action("OnClickPause", &Screenlet::OnClickPause)
        .Action("DragRotation", &Screenlet::DragRotation)
        .Action("OnClickItem", &Screenlet::OnClickItem)
        .Action("OnClickOpen", &Screenlet::OnClickOpen);
    // It registers no operations of its own, so the calls below can only be resolved through this
    // link to the base.
    RegisterComponent<ScreenletWithExtras>(TypeRegistry::Global(), "ScreenletWithExtras")
        .Base<Screenlet>();
    UITestScene s;
    GameObject* hud = s.engine.CreateObject("hud");
    hud->AddComponent<Bystander>();  // not registered: passed over
    auto* screen = hud->AddComponent<ScreenletWithExtras>();

    Clickable pause = AddButton(s, "pause", {-300, 0}, {100, 100});
    pause.button->onClick.calls.push_back(Call(hud, "OnClickPause"));
    Clickable item = AddButton(s, "item", {-300, 300}, {100, 100});
    PersistentCall withArg = Call(hud, "OnClickItem");
    withArg.intArgument = 3;
    item.button->onClick.calls.push_back(withArg);
    Clickable open = AddButton(s, "open", {-300, -300}, {100, 100});
    PersistentCall withText = Call(hud, "OnClickOpen");
    withText.stringArgument = "shop";
    open.button->onClick.calls.push_back(withText);

    RectTransform* pad = s.Element("pad", {200, 0}, {300, 300});
    pad->gameObject().AddComponent<Image>();
    auto* trigger = pad->gameObject().AddComponent<EventTrigger>();
    // A drag entry passes the event on, which is how DragRotation gets its delta.
    trigger->Entry(EventTriggerType::Drag).calls.push_back(Call(hud, "DragRotation"));

    s.Tap(kCentre + Vec2(-300, 0));
    s.Tap(kCentre + Vec2(-300, 300));
    s.Tap(kCentre + Vec2(-300, -300));
    s.Push(Kind::Down, kCentre + Vec2(200, 0));
    // One move of (40, 30), well past the threshold, so the whole travel arrives in a single drag
    // event.
    s.Push(Kind::Move, kCentre + Vec2(240, 30));
    s.Push(Kind::Up, kCentre + Vec2(240, 30));
    s.Frame();
    EXPECT_EQ(screen->pauses, 1);
    EXPECT_EQ(screen->item, 3);
    EXPECT_EQ(screen->opened, "shop");
    EXPECT_EQ(screen->dragged, Vec2(40, 30));

    // A name nobody registered is reported, not fatal; a destroyed target is skipped.
    log::Capture capture;
    pause.button->onClick.calls.push_back(Call(hud, "OnClickNothing"));
    // Fires the button directly, without a pointer. It now holds two calls, the valid one first
    // and the unknown one after it.
    pause.button->Press();
    EXPECT_TRUE(capture.Contains("no operation 'OnClickNothing' on 'hud'"));
    // The unknown name does not cost the valid call beside it: pauses goes from 1 to 2.
    EXPECT_EQ(screen->pauses, 2);
    // The screen goes with its object, so the pointer to it must not be read after this. Both
    // calls on the button now have a target that is gone.
    s.engine.DestroyImmediate(hud);
    pause.button->Press();  // must not crash
}

}  // namespace
}  // namespace rg::ui
