#pragma once
// Whether this build is thread-checked: ThreadSanitizer cannot follow a fork of a process that has
// threads, so the tests that fork leave that build to the others.

namespace test {

#if defined(__SANITIZE_THREAD__)
inline constexpr bool kThreadChecked = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
inline constexpr bool kThreadChecked = true;
#else
inline constexpr bool kThreadChecked = false;
#endif
#else
inline constexpr bool kThreadChecked = false;
#endif

}  // namespace test
