#include "app/GarageBot.h"

#include <cstdlib>
#include <limits>

#include "app/Autoplay.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace rg::app {

namespace {

constexpr const char* kGarage = "GarageCanvas/GunCanvas";
constexpr const char* kParams = "GarageCanvas/GunCanvas/Params/";
constexpr const char* kShopCloseBtn = "ShopUI/Panel/Close";
constexpr const char* kShopFreeCoinsBtn = "ShopUI/Panel/FreeCoins";
constexpr const char* kPopups[] = {
    "PopupCanvas/UnLockGunTip/Panel/Sure", "PopupCanvas/TeachingGiftUI/Panel/Get",
    // The daily gift: its close shows once the day's coins are taken.
    "PopupCanvas/CheckInGift/Panel/Close", "PopupCanvas/CheckInGift/Panel/CheckInButton",
    // The prize wheel after a failure streak: a lent gun is taken, the wheel closed.
    "PopupCanvas/TurntableGift/GunTip/Panel/UseGun", "PopupCanvas/TurntableGift/Panel/Close",
    "GarageCanvas/GunCanvas/NoBulletTip/Panel/OK", "SettingCanvas/SettingUI/Close"};
constexpr const char* kUpgradeRows[] = {"Damage", "Interval", "Magazine", "Reload"};
constexpr const char* kStartBtn = "GarageCanvas/GunCanvas/PlayButton";
constexpr const char* kStartFace = "GarageCanvas/GunCanvas/PlayButton/Go";
constexpr const char* kBuyFace = "GarageCanvas/GunCanvas/PlayButton/Buy";
constexpr const char* kBuyPrice = "GarageCanvas/GunCanvas/PlayButton/Buy/Price";
constexpr const char* kBuyDot = "GarageCanvas/GunCanvas/PlayButton/Buy/Dot";
constexpr const char* kLevelLockTip = "GarageCanvas/GunCanvas/UnlockTip";
constexpr const char* kGunName = "GarageCanvas/GunCanvas/GunName";
constexpr const char* kDragArea = "GarageCanvas/GunCanvas/DragArea";
// The coin counter: found by name inside the garage, wherever the layout puts it.
constexpr const char* kCoinCounter = "CoinsCon";
constexpr const char* kCoinNumber = "Bar/Number";
constexpr const char* kLevel = "GarageCanvas/GunCanvas/TopBar/Level";
constexpr const char* kFreeCoinsBtn = "GarageCanvas/GunCanvas/FreeCoins";
// The garage tutorial's spotlights, each over the control its step wants
// pressed (the rest of the screen is blocked while one shows).
constexpr const char* kTeachSpots[] = {
    "TeachCanvas/Teach/Teach1",          "TeachCanvas/Teach/Params/Teach2",
    "TeachCanvas/Teach/Params/Teach3",   "TeachCanvas/Teach/Params/Teach3_1",
    "TeachCanvas/Teach/Params/Teach3_2", "TeachCanvas/Teach/Params/Teach3_3"};

// Frames a video takes headless (its short delay, the 5 s countdown and
// the reward), during which the bot waits.
constexpr int kVideoFrames = 420;
// Frames the carousel needs to glide to the next gun.
constexpr int kGlideFrames = 45;
// Pixels of one swipe: enough to leave the centred gun, short of the next.
constexpr float kSwipe = 40.0f;
// The stock the bot refills to before a battle, and the coins it keeps
// back from upgrades and purchases for the next refills.
constexpr int kBulletReserve = 400;
constexpr int kCoinReserve = 100;
// Share of its upgrade levels a gun reaches before the bot saves for the next.
constexpr float kSaveFrom = 0.5f;

bool Visible(GameObject* obj) { return obj && obj->activeInHierarchy(); }

std::string TextAt(Engine& engine, const std::string& path) {
    GameObject* obj = Autoplay::FindPath(engine, path);
    auto* text = obj ? obj->GetComponent<ui::Text>() : nullptr;
    return text ? text->text : std::string();
}

// The first whole number in a label ("LEVEL 12", "100/999", "LV.3/10").
int NumberAt(Engine& engine, const std::string& path, int fallback = 0) {
    const std::string text = TextAt(engine, path);
    const size_t digit = text.find_first_of("0123456789");
    return digit == std::string::npos ? fallback : std::atoi(text.c_str() + digit);
}

bool Shown(Engine& engine, const std::string& path) {
    return Visible(Autoplay::FindPath(engine, path));
}

Transform* FindDescendant(Transform& from, const std::string& name) {
    for (Transform* c : from.children()) {
        if (c->gameObject().name() == name) return c;
        if (Transform* deeper = FindDescendant(*c, name)) return deeper;
    }
    return nullptr;
}

// The balance the garage's coin counter shows.
int Coins(Engine& engine) {
    GameObject* garage = Autoplay::FindPath(engine, kGarage);
    Transform* counter = garage ? FindDescendant(garage->transform(), kCoinCounter) : nullptr;
    Transform* number = counter ? counter->Find(kCoinNumber) : nullptr;
    auto* text = number ? number->gameObject().GetComponent<ui::Text>() : nullptr;
    return text ? std::atoi(text->text.c_str()) : 0;
}

// An upgrade or refill button that can be pressed and whose red dot says
// the coins pay for it.
bool Pressable(Engine& engine, const std::string& row, const char* control) {
    GameObject* btn = Autoplay::FindPath(engine, kParams + row + "/" + control);
    auto* button = btn ? btn->GetComponent<ui::Button>() : nullptr;
    return button && button->interactable && Shown(engine, kParams + row + "/" + control + "/Dot");
}

}  // namespace

void GarageBot::NewVisit(Engine& engine) {
    inGarage_ = true;
    freeCoinsTaken_ = false;
    peekSteps_ = 0;
    peekDone_ = false;
    const int level = NumberAt(engine, kLevel);
    lostLast_ = lastLevel_ > 0 && level <= lastLevel_;
    lastLevel_ = level;
}

bool GarageBot::Play(Engine& engine, BotHands& hands) {
    if (!Autoplay::FindPath(engine, kGarage)) {
        inGarage_ = false;
        return false;
    }
    if (!inGarage_) NewVisit(engine);
    // A purchase short of coins opened the shop: the player watches its
    // video once (white while one is ready), then it is closed.
    if (!Shown(engine, kShopCloseBtn)) {
        shopVideoTried_ = false;
    } else if (!shopVideoTried_) {
        shopVideoTried_ = true;
        GameObject* video = Autoplay::FindPath(engine, kShopFreeCoinsBtn);
        auto* face = video ? video->GetComponent<ui::Image>() : nullptr;
        if (policy_ == BotPolicy::Player && face && face->color.r > 0.99f &&
            hands.TapVisible(engine, kShopFreeCoinsBtn)) {
            ++videos_;
            hands.Wait(kVideoFrames);
            return true;
        }
    }
    if (hands.TapVisible(engine, kShopCloseBtn)) return true;
    for (const char* popup : kPopups) {
        if (hands.TapVisible(engine, popup)) return true;
    }
    if (!Shown(engine, kGarage)) return true;
    for (const char* spot : kTeachSpots) {
        if (hands.TapVisible(engine, spot)) return true;
    }
    if (policy_ == BotPolicy::Player && !freeCoinsTaken_ && Shown(engine, kFreeCoinsBtn)) {
        freeCoinsTaken_ = true;
        hands.TapVisible(engine, kFreeCoinsBtn);
        ++videos_;
        hands.Wait(kVideoFrames);
        return true;
    }
    const int coins = Coins(engine);
    if (!peekDone_ && ChooseGun(engine, hands)) return true;
    if (!Shown(engine, kStartFace)) {
        // Not on an owned gun (a look cut short): gun 1, to the left, always is.
        Vec2 centre;
        if (Autoplay::ScreenCenter(Autoplay::FindPath(engine, kDragArea), centre)) {
            hands.Swipe(centre, kSwipe);
            hands.Wait(kGlideFrames);
        }
        return true;
    }

    const int stock = NumberAt(engine, std::string(kParams) + "Bullets/Number");
    if (stock < kBulletReserve && Pressable(engine, "Bullets", "Refill")) {
        return hands.TapVisible(engine, std::string(kParams) + "Bullets/Refill");
    }
    if (Upgrade(engine, hands, coins)) return true;
    if (hands.TapVisible(engine, kStartBtn)) hands.Wait(120);  // the clearing scene takes over
    return true;
}

bool GarageBot::ChooseGun(Engine& engine, BotHands& hands) {
    GameObject* area = Autoplay::FindPath(engine, kDragArea);
    Vec2 centre;
    if (!Autoplay::ScreenCenter(area, centre)) {
        peekDone_ = true;
        return false;
    }
    const auto swipe = [&](float dx) {
        hands.Swipe(centre, dx);
        hands.Wait(kGlideFrames);
        return true;
    };
    if (peekSteps_ < 0) {
        // Walking back to the owned gun after a look at one not yet bought.
        ++peekSteps_;
        return swipe(kSwipe);
    }
    if (peekSteps_ == 0 && peekDone_) return false;
    const std::string name = TextAt(engine, kGunName);
    const bool atEnd = peekSteps_ > 0 && name == lastGunName_;
    lastGunName_ = name;
    if (Shown(engine, kStartFace)) {
        // An owned gun: the bot's best so far; look further right.
        peekSteps_ = 0;
        if (atEnd) {
            peekDone_ = true;
            nextGunPrice_ = 0;
            return false;
        }
        peekSteps_ = 1;
        return swipe(-kSwipe);
    }
    if (Shown(engine, kBuyFace)) {
        const int price = NumberAt(engine, kBuyPrice, std::numeric_limits<int>::max());
        const int coins = Coins(engine);
        if (Shown(engine, kBuyDot) && coins - price >= kCoinReserve) {
            lastGunName_.clear();  // bought: it is the owned gun on the next look
            return hands.TapVisible(engine, kStartBtn);
        }
        nextGunPrice_ = price;
    } else if (Shown(engine, kLevelLockTip) && !atEnd) {
        // A gun given by level, not sold: look past it.
        ++peekSteps_;
        return swipe(-kSwipe);
    }
    // Nothing to buy here: back to the owned gun.
    peekDone_ = true;
    peekSteps_ = -peekSteps_;
    if (peekSteps_ == 0) return false;
    ++peekSteps_;
    return swipe(kSwipe);
}

bool GarageBot::Upgrade(Engine& engine, BotHands& hands, int coins) {
    const char* best = nullptr;
    int bestPrice = std::numeric_limits<int>::max();
    int levels = 0, maxLevels = 0;
    for (const char* row : kUpgradeRows) {
        const std::string lv = TextAt(engine, kParams + std::string(row) + "/Lv");  // "LV.3/10"
        const size_t slash = lv.find('/');
        levels += NumberAt(engine, kParams + std::string(row) + "/Lv");
        if (slash != std::string::npos) maxLevels += std::atoi(lv.c_str() + slash + 1);
        if (!Pressable(engine, row, "Upgrade")) continue;
        const int price = NumberAt(engine, kParams + std::string(row) + "/Upgrade/Info/Price");
        if (price < bestPrice) {
            bestPrice = price;
            best = row;
        }
    }
    if (!best || coins - bestPrice < kCoinReserve) return false;
    const bool saving = nextGunPrice_ > 0 && !lostLast_ &&
                        float(levels) >= kSaveFrom * float(maxLevels) &&
                        coins - bestPrice < nextGunPrice_;
    if (saving) return false;
    return hands.TapVisible(engine, kParams + std::string(best) + "/Upgrade");
}

}  // namespace rg::app
