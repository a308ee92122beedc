#pragma once
// The coroutine handle and the two ready-made awaiters that Task and Routine are built on, under
// one name for every toolchain the game is built with: the browser build's standard library
// (libc++ 13) still keeps them in <experimental/coroutine>.

#if __has_include(<coroutine>)
#include <coroutine>
#define PB_COROUTINE_NAMESPACE std
#else
#include <experimental/coroutine>
#define PB_COROUTINE_NAMESPACE std::experimental
#endif

namespace engine {

template <typename Promise = void>
using CoroutineHandle = PB_COROUTINE_NAMESPACE::coroutine_handle<Promise>;
using SuspendAlways = PB_COROUTINE_NAMESPACE::suspend_always;
using SuspendNever = PB_COROUTINE_NAMESPACE::suspend_never;

}  // namespace engine

#undef PB_COROUTINE_NAMESPACE
