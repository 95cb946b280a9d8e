#pragma once
// The coroutine library under its standard names. Older libc++ (the web
// toolchain's) ships it only as <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
#else
// (cmake/Web.cmake silences the deprecation warning clang gives at each use.)
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
