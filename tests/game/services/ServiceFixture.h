#pragma once
// A fresh engine, fresh test backends and fresh service singletons for each
// test, plus a recorder of bus messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/audio/OrbAudioManager.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/GameData.h"
#include "game/services/OrbAdmob.h"
#include "game/services/OrbAnalysis.h"
#include "game/services/OrbGameCenter.h"
#include "game/services/Services.h"
#include "game/services/ads/TestMobileAds.h"
#include "game/services/analytics/TestAnalytics.h"
#include "game/services/games/TestGamesService.h"
#include "game/services/native/OrbVibrationManager.h"
#include "game/services/native/PelAndroidNative.h"
#include "game/services/native/PelNative.h"
#include "game/services/native/RecordingJavaBridge.h"

namespace rg::game::test {

inline void ResetServiceSingletons() {
    OrbAdmob::ResetForTests();
    OrbAnalysis::ResetForTests();
    OrbGameCenter::ResetForTests();
    PelNative::ResetForTests();
    PelAndroidNative::ResetForTests();
    OrbVibrationManager::ResetForTests();
    OrbEvents::ResetForTests();
}

// What a game test leaves behind once its engine is gone, reset in one call
// on both sides of a test: the service singletons and the message bus, the
// progress store, the audio manager, the installed service backends, the
// preferences store, the loaded assets and content roots, and the names of
// the physics layers.
inline void ResetGameState() {
    ResetServiceSingletons();
    GameData::ResetForTests();
    OrbAudioManager::ResetForTests();
    Services::Uninstall();
    Prefs::Close();
    Resources::ClearCache();
    Resources::SetContentRoots(Resources::DefaultContentRoots());
    Layers::Reset();
}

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
