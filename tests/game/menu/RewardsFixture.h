#pragma once
// The garage with its two gift panels: the daily check-in (seven day items,
// authored out of order so that the panel must sort them; day 5 is the gun
// day for gun 3) and the prize wheel (five sectors 72 degrees apart), plus
// the gift controller that owns the two menu buttons. Today is pinned.
#include "engine/platform/SystemDate.h"
#include "engine/ui/Image.h"
#include "game/menu/CheckInGift.h"
#include "game/menu/CheckInItem.h"
#include "game/menu/GiftCon.h"
#include "game/menu/TurntableGift.h"
#include "tests/engine/prefs/FailingVfs.h"
#include "tests/engine/prefs/TempDir.h"
#include "tests/game/menu/GarageFixture.h"

namespace rg::game::test {

struct DaySpec {
    int day;
    int coins;
    bool gun = false;
};

class Rewards : public Garage {
  protected:
    static constexpr int kGunDay = 5;
    static constexpr int kGiftGun = 3;

    void SetUp() override {
        Garage::SetUp();
        SystemDate::SetToday(2026, 6, 15);
    }

    static int Day(int year, int month, int day) {
        const LocalDate d = SystemDate::Make(year, month, day);
        return GiftCon::DayNumber(d.year, d.dayOfYear);
    }
    static int Today() { return GiftCon::TodayNumber(); }

    // Coins of each day, in day order; day 5 is the gun day.
    static std::vector<DaySpec> Days() {
        return {{1, 100}, {2, 150}, {3, 200}, {4, 250}, {5, 300, true}, {6, 350}, {7, 500}};
    }

    std::vector<GunSpec> WheelGuns() {
        std::vector<GunSpec> g = DefaultGuns();
        g.push_back({4, "UZI", GunParameter::UnlockType::LEVEL, 10, 0});
        g.push_back({5, "AWP", GunParameter::UnlockType::LEVEL, 20, 0});
        return g;
    }

    void BuildGifts() {
        engine->BeginCreationBatch();
        GameObject* menuObj = Child(root, "GiftButtons");
        gifts = menuObj->AddComponent<GiftCon>();
        gifts->checkInButton = &MakeButton(menuObj, "CheckIn")->gameObject();
        gifts->checkInDot = Child(gifts->checkInButton.get(), "Dot");
        GameObject* wheelBtn = &MakeButton(menuObj, "Wheel")->gameObject();
        gifts->turnTableDot = Child(wheelBtn, "Dot");

        // Check-in panel, items authored out of day order.
        GameObject* panel = Child(root, "CheckInGift");
        checkIn = panel->AddComponent<CheckInGift>();
        GameObject* grid = Child(panel, "Grid");
        const std::vector<int> authoredOrder = {3, 0, 6, 4, 1, 5, 2};
        items.assign(7, nullptr);
        for (int i : authoredOrder) {
            const DaySpec spec = Days()[size_t(i)];
            GameObject* cell = Child(grid, "Day" + std::to_string(spec.day));
            auto* item = cell->AddComponent<CheckInItem>();
            item->dayNumber = spec.day;
            item->coinNumber = spec.coins;
            item->dayText = Localised(cell, "DayText", "DAY {0}");
            item->coinText = Label(cell, "CoinText");
            item->nowObj = Child(cell, "Now");
            item->getObj = Child(cell, "Got");
            item->isGunGift = spec.gun;
            item->gunID = kGiftGun;
            item->gunObj = Child(cell, "GunPicture");
            item->coinObj = Child(cell, "CoinPicture");
            items[size_t(i)] = item;
        }
        // One cell is hidden in the authored panel: it must still be found.
        items[6]->gameObject().SetActive(false);
        checkIn->checkInButton = MakeButton(panel, "CheckInButton");
        checkIn->checkInText = Child(panel, "CheckInText");
        checkIn->checkedInText = Child(panel, "CheckedInText");
        checkIn->closeButton = Child(panel, "Close");
        checkIn->unLockGunTip = unlockTip;
        panel->SetActive(false);
        gifts->checkInGift = checkIn;

        // Prize wheel.
        GameObject* wheelPanel = Child(root, "TurntableGift");
        wheel = wheelPanel->AddComponent<TurntableGift>();
        wheel->coinsText = Label(wheelPanel, "Coins");
        wheel->turnTran = Child(wheelPanel, "Wheel", {600, 600})->GetComponent<ui::RectTransform>();
        wheel->angleIDs = {{4, 0, 20, "UZI", nullptr, "乌兹"},
                           {5, 72, 20, "AWP", nullptr, ""},
                           {2, 144, 20, "M-16", nullptr, ""},
                           {3, 216, 20, "MP5", nullptr, ""},
                           {1, 288, 20, "AK-47", nullptr, ""}};
        wheel->freeButton = &MakeButton(wheelPanel, "Free")->gameObject();
        wheel->coinButton = &MakeButton(wheelPanel, "CoinSpin")->gameObject();
        wheel->buttonCoin = Label(wheel->coinButton.get(), "Price");
        wheel->adsButton = MakeButton(wheelPanel, "VideoSpin");
        wheel->gunTip = Child(wheelPanel, "GunTip");
        wheel->tipGunName = Label(wheel->gunTip.get(), "Name");
        wheel->tipGunImage = Child(wheel->gunTip.get(), "Picture")->AddComponent<ui::Image>();
        wheelPanel->SetActive(false);
        gifts->turntableGift = wheel;
        engine->EndCreationBatch();
    }

    void StartRewards() {
        Build(WheelGuns());
        BuildGifts();
        Frames(1);
    }

    void SetCheckIns(int lastDay, int taken) {
        Prefs::SetInt("CheckInDayNumber", lastDay);
        Prefs::SetInt("CheckInGiftNumber", taken);
    }
    int Stored(const char* key) const { return Prefs::GetInt(key, 0); }

    // Index of the post `name` in the recorded posts, or -1.
    int PostIndex(const std::string& name) const {
        for (size_t i = 0; i < posts.posts.size(); ++i) {
            if (posts.posts[i].name == name) return int(i);
        }
        return -1;
    }

    void SetWheelAngle(float z) { wheel->turnTran->transform().SetLocalEulerAngles({0, 0, z}); }

    GiftCon* gifts = nullptr;
    CheckInGift* checkIn = nullptr;
    std::vector<CheckInItem*> items;  // in day order
    TurntableGift* wheel = nullptr;
};

// The same garage on a store file whose disk can fill up (FailingVfs), each
// SetUp on an empty folder.
class RewardsOnDisk : public Rewards {
  protected:
    void SetUp() override {
        Rewards::SetUp();
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(e.path());
        Prefs::Use(PrefsStore::Open(File()));
        GameData::ResetForTests();
        GameData::SetNoticeShower([this](const std::string& text) { told.push_back(text); });
    }
    void TearDown() override {
        rg::test::FailingVfs::writesLeft = -1;
        GameData::SetNoticeShower(nullptr);
        Rewards::TearDown();
    }
    std::filesystem::path File() const { return dir / PrefsStore::kFileName; }
    // What a fresh start would read back from the file.
    int OnDisk(const char* key) const { return PrefsStore::Open(File())->GetInt(key, 0); }

    rg::test::TempDir dir;
    rg::test::FailingVfs disk;
    std::vector<std::string> told;
};

}  // namespace rg::game::test
