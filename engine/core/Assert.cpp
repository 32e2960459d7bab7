/*
 * Routes a failed invariant check to the fatal log, giving place, reason and condition.
 */
#include "engine/core/Assert.h"

#include "engine/core/Log.h"

namespace rg {

void AssertFailed(const char* condition, const char* why, const char* file, int line) {
    log::Fatal("invariant broken at {}:{}: {} ({})", file, line, why, condition);
}

}  // namespace rg
