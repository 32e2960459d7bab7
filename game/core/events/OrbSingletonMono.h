#pragma once
// Base of the game's scene-component services (audio, ads, analytics, ...).
// Instance() adopts a T already present in the loaded scenes, or creates one
// on a new object named after T that survives scene loads. Once the service
// component has been destroyed (normally at exit) Instance() returns nullptr
// for the rest of the run, so callers must check the pointer.
#include "engine/assets/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "game/core/events/Singletons.h"

namespace rg::game {

template <class T>
class OrbSingletonMono : public Component {
  public:
    static T* Instance() {
        if (_appIsQuitting) return nullptr;
        if (_instance.IsDestroyed()) {
            // Destroyed without passing through our OnDestroy (a derived class
            // that overrides it without calling the base): same outcome.
            _appIsQuitting = true;
            _instance = nullptr;
            return nullptr;
        }
        if (!_instance) {
            Engine* engine = Engine::TryCurrent();
            if (!engine) return nullptr;
            _instance = engine->FindObjectOfType<T>();
            if (!_instance) {
                GameObject* obj = engine->CreateObject("");
                T* created = obj->template AddComponent<T>();
                obj->SetName(TypeName(*created));
                engine->DontDestroyOnLoad(obj);
                _instance = created;
            }
            Singletons::Track(&OrbSingletonMono::ResetForTests);
        }
        return _instance.get();
    }

    // Start-up work of the service; the base does nothing.
    virtual void Initial() {}

    // Forgets the service and its destroyed state, so that a test's new
    // engine gets a new service (Singletons::DropAll). A game run never calls it.
    static void ResetForTests() {
        _appIsQuitting = false;
        _instance = nullptr;
    }

  protected:
    void OnDestroy() override {
        // Only the adopted service marks the end; a stray duplicate of T that
        // dies with its scene must not switch the service off.
        if (_instance.get() == static_cast<Component*>(this)) {
            _appIsQuitting = true;
            _instance = nullptr;
        }
    }

  private:
    static inline Ref<T> _instance;
    static inline bool _appIsQuitting = false;
};

}  // namespace rg::game
