#pragma once
// Per-type lists of the components that are enabled on active objects (their
// OnEnable ran without a matching OnDisable), in creation order, for the
// types systems look up every frame: cameras, lights, renderers, render
// settings, colliders. A type's list is made on the first request (one pass
// over the live components) and from then on kept up to date as components
// are enabled, disabled and destroyed, so a lookup walks only the listed
// components and runs no dynamic_cast.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace rg {

class Component;

// The listed components of one type, read as T*.
template <class T>
class EnabledRange {
  public:
    explicit EnabledRange(const std::vector<Component*>& items) : items_(&items) {}
    struct iterator {
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;
        Component* const* at;
        T* operator*() const { return static_cast<T*>(*at); }
        iterator& operator++() {
            ++at;
            return *this;
        }
        iterator operator++(int) { return {at++}; }
        bool operator==(const iterator&) const = default;
    };
    iterator begin() const { return {items_->data()}; }
    iterator end() const { return {items_->data() + items_->size()}; }
    size_t size() const { return items_->size(); }
    bool empty() const { return items_->empty(); }
    T* operator[](size_t i) const { return static_cast<T*>((*items_)[i]); }

  private:
    const std::vector<Component*>* items_;
};

class EnabledLists {
  public:
    using Match = bool (*)(const Component*);
    static constexpr int kMaxKinds = 64;

    // The process-wide number of T's list (the same in every engine).
    template <class T>
    static int KindOf() {
        static const int kind =
            NewKind([](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
        return kind;
    }

    // The list of `kind`, built from `live` (every live component, in
    // creation order, gaps allowed) on first use. Changing which components
    // are enabled while walking it invalidates it: copy it first then.
    const std::vector<Component*>& Get(int kind, const std::vector<Component*>& live);

    // Whether `c` is of `kind`'s type: a bit noted once per component, so
    // hot loops tell types apart without a dynamic_cast.
    bool Is(int kind, const Component& c, const std::vector<Component*>& live) {
        if (!(builtMask_ >> kind & 1)) Get(kind, live);
        return HasBit(c, kind);
    }

    // A component was created: note which built lists it belongs to.
    void Classify(Component& c);
    // Its OnEnable is about to run / its OnDisable is about to run.
    void Enter(Component& c);
    void Leave(Component& c);

  private:
    static bool HasBit(const Component& c, int kind);
    static int NewKind(Match match);
    static std::vector<Match>& Kinds();

    // The kinds a component's type belongs to, worked out once per type:
    // a type's answers never change, and scenes create many components of
    // the same few types.
    uint64_t KindsOfType(const Component& c, uint64_t wanted);

    struct List {
        bool built = false;
        std::vector<Component*> items;  // by instance id, i.e. creation order
    };
    struct TypeKinds {
        uint64_t asked = 0;  // kinds tested so far
        uint64_t match = 0;  // those the type belongs to
    };
    std::vector<List> lists_;
    uint64_t builtMask_ = 0;
    std::unordered_map<const std::type_info*, TypeKinds> typeKinds_;
};

}  // namespace rg
