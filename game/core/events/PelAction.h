#pragma once
// One handler of a bus message: the callable, the scene object that owns it
// (if any) and an identity that DeleteAction compares.
//
//   OrbEvents::Instance().AddAction(GameConfig::M_GUN_SHOT, PelAction(this,
//   &BulletManager::GunShot)); OrbEvents::Instance().AddAction(GameConfig::M_UI_GAME_OVER,
//       PelAction::Bind(this, [this](const std::any& won) { ... }));
//
// A handler owned by a component, game object or transform is skipped once
// its owner is destroyed. Member-function handlers are equal when they name
// the same object and method (so a fresh PelAction(this, &X::M) deletes an
// earlier registration); callable handlers are equal only to copies of
// themselves.
#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rg::game {

class PelAction {
  public:
    using Fn = std::function<void(const std::any&)>;

    PelAction() = default;

    // A method taking the payload.
    template <class C>
    PelAction(C* owner, void (C::*method)(const std::any&))
        : fn_([owner, method](const std::any& data) { (owner->*method)(data); }),
          target_(owner),
          method_(CallKey::Of(method)) {
        TakeOwner(owner);
    }
    // A method of a message without payload: the argument is ignored.
    template <class C>
    PelAction(C* owner, void (C::*method)())
        : fn_([owner, method](const std::any&) { (owner->*method)(); }),
          target_(owner),
          method_(CallKey::Of(method)) {
        TakeOwner(owner);
    }

    // Any callable, skipped once `owner` (a component, game object or
    // transform) is destroyed. An owner without a life token (a plain
    // singleton) never dies.
    template <class O, class F>
    static PelAction Bind(O* owner, F&& fn) {
        PelAction a;
        a.fn_ = Wrap(std::forward<F>(fn));
        a.target_ = owner;
        a.serial_ = NextSerial();
        a.TakeOwner(owner);
        return a;
    }
    // A callable that no scene object owns: it runs as long as it is registered.
    template <class F>
    static PelAction Free(F&& fn) {
        PelAction a;
        a.fn_ = Wrap(std::forward<F>(fn));
        a.serial_ = NextSerial();
        return a;
    }

    // False once the owning scene object has been destroyed.
    bool IsAlive() const { return !ownerToken_ || ownerToken_->alive; }
    bool HasSceneOwner() const { return ownerToken_ != nullptr; }
    void operator()(const std::any& data) const {
        if (fn_) fn_(data);
    }
    explicit operator bool() const { return bool(fn_); }

    friend bool operator==(const PelAction& a, const PelAction& b) {
        return a.target_ == b.target_ && a.method_ == b.method_ && a.serial_ == b.serial_ &&
               bool(a.fn_) == bool(b.fn_);
    }

  private:
    template <class F>
    static Fn Wrap(F&& fn) {
        if constexpr (std::is_invocable_v<F&, const std::any&>) {
            return Fn(std::forward<F>(fn));
        } else {
            return [f = std::forward<F>(fn)](const std::any&) mutable { f(); };
        }
    }
    template <class O>
    void TakeOwner(O* owner) {
        if constexpr (requires { owner->lifeToken(); }) {
            if (owner) ownerToken_ = owner->lifeToken();
        }
    }
    static uint64_t NextSerial() {
        static std::atomic<uint64_t> last{0};
        return ++last;
    }

    Fn fn_;
    LifeTokenPtr ownerToken_;
    const void* target_ = nullptr;  // identity for comparing handlers; never dereferenced
    CallKey method_{};
    uint64_t serial_ = 0;  // 0 for method handlers; unique for callables
};

}  // namespace rg::game
