#pragma once
// Lists that free an entry by nulling its slot keep their order and close
// the gaps only once the gaps make up a share of the list: a removal costs
// O(1) (amortised), and a frame that frees a few objects out of thousands
// does not walk the thousands. Readers of such a list skip null slots.
#include <cstddef>
#include <utility>
#include <vector>

namespace rg {

// Gaps are closed once they are at least this share (1 / n) of the slots.
inline constexpr size_t kGapShareDenominator = 4;

inline bool GapsWorthClosing(size_t gaps, size_t slots) {
    return gaps > 0 && gaps * kGapShareDenominator >= slots;
}

// Moves the live entries of `items` down over the gaps, keeping their order,
// and tells each its new slot: renumber(entry, slot).
template <class T, class Renumber>
void CloseGaps(std::vector<T>& items, Renumber&& renumber) {
    size_t out = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        renumber(*items[i], out);
        if (out != i) items[out] = std::move(items[i]);
        ++out;
    }
    items.resize(out);
}

}  // namespace rg
