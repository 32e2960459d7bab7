#pragma once
// The standard coroutine names (std::coroutine_handle, std::suspend_always,
// ...) on every standard library the game is built with. Older libc++
// releases (the browser build's among them) ship only the Coroutines TS
// header; there the same types live in std::experimental and are named into
// std here, so the engine's code spells them one way.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
