/*
 * Keeps one mutex-guarded list of drop functions, which Track fills without duplicates and DropAll
 * empties, repeating until a pass finds the list empty.
 */
#include "game/core/events/Singletons.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace rg::game {

namespace {
struct SingletonsState {
    std::mutex lock;  // singletons may first be made on other threads
    std::vector<void (*)()> drops;
};
SingletonsState& S() {
    static SingletonsState state;
    return state;
}
}  // namespace

void Singletons::Track(void (*drop)()) {
    std::lock_guard<std::mutex> guard(S().lock);
    auto& drops = S().drops;
    if (std::find(drops.begin(), drops.end(), drop) == drops.end()) drops.push_back(drop);
}

void Singletons::DropAll() {
    for (;;) {
        std::vector<void (*)()> drops;
        {
            // Swapped out under the lock but run after its release: a drop that led to Track would
            // otherwise deadlock here.
            std::lock_guard<std::mutex> guard(S().lock);
            drops.swap(S().drops);
        }
        if (drops.empty()) return;
        for (auto it = drops.rbegin(); it != drops.rend(); ++it) (*it)();
    }
}

}  // namespace rg::game
