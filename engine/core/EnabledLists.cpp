/*
 * Keeps, for each requested component type, a list of its enabled components sorted by instance
 * id. Each type gets a kind number, which is also its bit in the masks. Get builds a list on first
 * request; after that Classify marks new components, and Enter and Leave use those marks to update
 * the lists without testing types again.
 */
#include "engine/core/EnabledLists.h"

#include <algorithm>
#include <bit>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace rg {

namespace {

auto ByInstanceId(std::vector<Component*>& items, const Component& c) {
    return std::lower_bound(items.begin(), items.end(), c.GetInstanceID(),
                            [](const Component* a, int id) { return a->GetInstanceID() < id; });
}

// Calls fn(kind) for every bit set in mask.
template <class F>
void ForEachKind(uint64_t mask, F&& fn) {
    while (mask) {
        const int kind = std::countr_zero(mask);
        // Clears the lowest set bit: 0b1010 yields kind 1, becomes 0b1000, yields kind 3 and ends
        // at zero.
        mask &= mask - 1;
        fn(kind);
    }
}

}  // namespace

std::vector<EnabledLists::Match>& EnabledLists::Kinds() {
    static std::vector<Match> kinds;
    return kinds;
}

int EnabledLists::NewKind(Match match) {
    auto& kinds = Kinds();
    // Kinds are bits of a 64-bit mask, so a kind past the limit would have no bit.
    if (int(kinds.size()) == kMaxKinds) {
        log::Fatal("more than {} kinds of listed components", kMaxKinds);
    }
    kinds.push_back(match);
    return int(kinds.size()) - 1;
}

const std::vector<Component*>& EnabledLists::Get(int kind, const std::vector<Component*>& live) {
    if (size_t(kind) >= lists_.size()) lists_.resize(size_t(kind) + 1);
    List& list = lists_[size_t(kind)];
    if (list.built) return list.items;
    list.built = true;
    builtMask_ |= uint64_t(1) << kind;
    const uint64_t bit = uint64_t(1) << kind;
    // The walk follows creation order, so appending keeps the list sorted for the binary searches
    // in Enter and Leave. Disabled components get the bit too, without being listed, so that a
    // later Enter adds them.
    for (Component* c : live) {
        if (!c || !KindsOfType(*c, bit)) continue;
        c->listMask_ |= bit;
        if (c->enabledCalled_) list.items.push_back(c);
    }
    return list.items;
}

bool EnabledLists::HasBit(const Component& c, int kind) { return c.listMask_ >> kind & 1; }

uint64_t EnabledLists::KindsOfType(const Component& c, uint64_t wanted) {
    TypeKinds& known = typeKinds_[&typeid(c)];
    const auto& kinds = Kinds();
    // Only kinds not yet asked about this type are tested; the rest are answered from the stored
    // bits.
    ForEachKind(wanted & ~known.asked, [&](int kind) {
        if (kinds[size_t(kind)](&c)) known.match |= uint64_t(1) << kind;
    });
    known.asked |= wanted;
    return known.match & wanted;
}

void EnabledLists::Classify(Component& c) {
    if (builtMask_) c.listMask_ |= KindsOfType(c, builtMask_);
}

void EnabledLists::Enter(Component& c) {
    ForEachKind(c.listMask_, [&](int kind) {
        auto& items = lists_[size_t(kind)].items;
        auto at = ByInstanceId(items, c);
        // lower_bound gives the component's place or the place where it belongs, so this check
        // prevents a duplicate entry.
        if (at == items.end() || *at != &c) items.insert(at, &c);
    });
}

void EnabledLists::Leave(Component& c) {
    ForEachKind(c.listMask_, [&](int kind) {
        auto& items = lists_[size_t(kind)].items;
        auto at = ByInstanceId(items, c);
        if (at != items.end() && *at == &c) items.erase(at);
    });
}

}  // namespace rg
