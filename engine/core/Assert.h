#pragma once
// Invariants: conditions that no content, message or player input can break,
// only a programming error. RG_ASSERT(condition, why) checks one where
// checking costs something (inner loops, every frame); a failure logs the
// condition, the reason and the place, and aborts. It is on in debug builds
// and in every build with the tests (CMake's RG_ASSERTS) and compiled out of
// a release build without them, so the condition must have no side effects.
// Checks that stay on in every build use log::Fatal.

namespace rg {

[[noreturn]] void AssertFailed(const char* condition, const char* why, const char* file, int line);

}  // namespace rg

#if RG_ASSERTS
#define RG_ASSERT(condition, why)           \
    (static_cast<bool>(condition) ? void(0) \
                                  : ::rg::AssertFailed(#condition, why, __FILE__, __LINE__))
#else
#define RG_ASSERT(condition, why) void(sizeof(static_cast<bool>(condition)))
#endif
