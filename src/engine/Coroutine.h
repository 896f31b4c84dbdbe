// The coroutine library under one name, engine::coro: the standard <coroutine> where the
// standard library has it, else the <experimental/coroutine> that older libc++ releases (the
// browser build's among them) ship with the same types. Code that hosts coroutines names
// coro::coroutine_handle, coro::suspend_always and coro::noop_coroutine, and builds with either.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine {
namespace coro = std;
}  // namespace engine
#else
#include <experimental/coroutine>
namespace engine {
namespace coro = std::experimental;
}  // namespace engine
#endif
