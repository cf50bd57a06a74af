#pragma once
// SANITIZED_BUILD is defined in a build under AddressSanitizer or ThreadSanitizer, whose
// processes run several times slower and whose heap and resident size are the sanitizer's.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)  // GCC
#define SANITIZED_BUILD 1
#elif defined(__has_feature)  // clang
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SANITIZED_BUILD 1
#endif
#endif
