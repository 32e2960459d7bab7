#pragma once
// The --autoplay bot. It plays only through the pointer stream, as a player
// would: it holds a finger on the aim pad and drags it so that the gun's
// aim point moves toward the nearest enemy on screen (enemy positions seen
// through the main camera's WorldToScreenPoint), lifts and re-presses when
// the finger nears the edge of the pad, and taps the buttons of the panels
// that stop the battle (continue offer, out-of-ammo prompt, shop, pause) and
// collects at the level's end (the player policy through the video when one
// is offered; the thrifty one declines every video, also the continue).
// Between battles the garage bot (GarageBot.h) plays the garage. It reads
// what is on screen (objects, their rectangles and positions) and never
// calls the game's operations.
#include <string>
#include <vector>

#include "app/GarageBot.h"
#include "engine/core/Math.h"
#include "engine/platform/Input.h"

namespace rg {
class Engine;
class GameObject;
}  // namespace rg

namespace rg::app {

class Autoplay : public BotHands {
  public:
    explicit Autoplay(BotPolicy policy = BotPolicy::Player) : policy_(policy), garage_(policy) {}

    // Called before every frame; pushes this frame's pointer events.
    void BeforeTick(Engine& engine, int frame);

    // The screen point a player would tap to press `obj` (its rectangle's
    // centre), or false when it is not a visible UI element.
    static bool ScreenCenter(GameObject* obj, Vec2& out);
    // An object by its path of names from a root object ("HUD/BattleUI/...");
    // inactive objects included.
    static GameObject* FindPath(Engine& engine, const std::string& path);

    int taps() const { return taps_; }
    int presses() const { return presses_; }
    // Rewarded videos the bot has started so far.
    int videos() const { return videos_ + garage_.videos(); }

    bool TapVisible(Engine& engine, const std::string& path) override;
    void Swipe(Vec2 from, float dx) override;
    void Wait(int frames) override { cooldown_ = frames; }

  private:
    void Push(PointerEvent::Kind kind, Vec2 pos);
    // The level end and the prompts that stop the battle; true when one was answered.
    bool AnswerPanels(Engine& engine);
    void Aim(Engine& engine);
    void Release();

    bool fingerDown_ = false;
    Vec2 finger_{0, 0};
    // Frames of a tap still to play (down then up over one button).
    std::vector<PointerEvent> queued_;
    int cooldown_ = 0;  // frames to wait after a tap before acting again
    int taps_ = 0;
    int presses_ = 0;
    int buyTries_ = 0;
    int videos_ = 0;
    BotPolicy policy_;
    GarageBot garage_;
};

}  // namespace rg::app
