#pragma once
// Weak references to engine objects. The scene owns objects and objects own
// their components; everything else holds a Ref, which reads as empty once
// the object it names has been destroyed.
#include <memory>
#include <typeinfo>

namespace rg {

// Called by Ref::operator* on an empty Ref: a caller that dereferences
// without checking has a bug, reported with the type's name before abort.
[[noreturn]] void DereferencedEmptyRef(const char* typeName);

// Shared between an object and every Ref to it; cleared when it is destroyed.
struct LifeToken {
    bool alive = true;
};
using LifeTokenPtr = std::shared_ptr<LifeToken>;

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), token_(p ? p->lifeToken() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.get()), token_(other.get() ? other.token() : nullptr) {}

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    // The object itself; an empty (or destroyed) Ref stops the program.
    T& operator*() const {
        T* p = get();
        if (!p) DereferencedEmptyRef(typeid(T).name());
        return *p;
    }
    explicit operator bool() const { return get() != nullptr; }
    // True when the Ref once named an object that is now destroyed.
    bool IsDestroyed() const { return token_ && !token_->alive; }
    const LifeTokenPtr& token() const { return token_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T* ptr_ = nullptr;
    LifeTokenPtr token_;
};

}  // namespace rg
