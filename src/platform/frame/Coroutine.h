// The coroutine library types under one name. The browser's C++ library (libc++ 13) has them only
// in <experimental/coroutine>, where its compiler (clang 14) also looks for them.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace platform::coro
#else
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace platform::coro
#endif
