#pragma once
// A fresh engine, fresh test backends and fresh service singletons for each
// test (ResetGameState on both sides), plus a recorder of bus messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/GameData.h"
#include "game/services/GameState.h"
#include "game/services/OrbAdmob.h"
#include "game/services/OrbAnalysis.h"
#include "game/services/OrbGameCenter.h"
#include "game/services/Services.h"
#include "game/services/ads/TestMobileAds.h"
#include "game/services/analytics/TestAnalytics.h"
#include "game/services/games/TestGamesService.h"
#include "game/services/native/PelNative.h"
#include "game/services/native/RecordingJavaBridge.h"

namespace rg::game::test {

class ServiceFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetGameState();
        engine_ = std::make_unique<Engine>();
        services = Services::InstallTest();
        Prefs::Use(PrefsStore::OpenInMemory());
    }
    void TearDown() override {
        engine_.reset();  // the service components go before their backends
        ResetGameState();
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine_->Tick(1.0f / 60.0f);
    }

    // Counts posts of `name` from now on.
    std::shared_ptr<int> CountPosts(const char* name) {
        auto count = std::make_shared<int>(0);
        OrbEvents::Instance().AddAction(name, PelAction::Free([count] { ++*count; }));
        return count;
    }

    Engine& engine() { return *engine_; }

    TestServices services;
    log::Capture logs;

  private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace rg::game::test
