#pragma once
// The autoplay bot between battles. It looks at the garage as a player
// does (the labels, the red "affordable" dots, the faces of the large
// button, the page dots of the carousel) and acts only by tapping and
// swiping, one gesture at a time:
//   - closes what a purchase or the menu opened (the shop, gifts, tips);
//   - presses what the tutorial's spotlight shows;
//   - with the player policy, watches the free-coins video once a visit;
//   - swipes right through the carousel to its best gun, buys the next gun
//     when the coins pay for it, and remembers its price when they do not;
//   - refills the bullet stock, then upgrades the cheapest parameter it can
//     afford while saving for the next gun once the current one is half
//     upgraded (unless the last battle was lost: then the coins go into the
//     gun at hand);
//   - starts the battle.
#include <string>

#include "engine/core/Math.h"

namespace rg {
class Engine;
}

namespace rg::app {

enum class BotPolicy { Player, Thrifty };

// What the garage bot needs from the hands that play the pointer stream.
class BotHands {
  public:
    virtual ~BotHands() = default;
    // Taps the object at `path` when it is a visible UI element.
    virtual bool TapVisible(Engine& engine, const std::string& path) = 0;
    // Drags one finger from `from` by `dx` screen pixels, then lifts it.
    virtual void Swipe(Vec2 from, float dx) = 0;
    // Waits this many frames before the next look.
    virtual void Wait(int frames) = 0;
};

class GarageBot {
  public:
    explicit GarageBot(BotPolicy policy) : policy_(policy) {}

    // One look at the main scene; false when the garage is not loaded.
    bool Play(Engine& engine, BotHands& hands);

    // Rewarded videos the bot has started (garage and shop).
    int videos() const { return videos_; }

  private:
    void NewVisit(Engine& engine);
    bool ChooseGun(Engine& engine, BotHands& hands);
    bool Upgrade(Engine& engine, BotHands& hands, int coins);

    BotPolicy policy_;
    bool inGarage_ = false;
    int lastLevel_ = 0;
    bool lostLast_ = false;
    bool freeCoinsTaken_ = false;
    bool shopVideoTried_ = false;  // in this opening of the shop
    // The carousel walk of this visit: guns passed to the right of the
    // owned one, and whether the walk is over.
    int peekSteps_ = 0;
    bool peekDone_ = false;
    std::string lastGunName_;  // the gun's name before the last swipe
    int nextGunPrice_ = 0;     // 0: no gun left to buy, or not seen yet
    int videos_ = 0;
};

}  // namespace rg::app
