#pragma once

// ZOLVA_TEST_ADDRESS_SANITIZER is 1 in a build with AddressSanitizer, else 0. GCC defines __SANITIZE_ADDRESS__;
// clang defines nothing and answers __has_feature(address_sanitizer) instead.
#if defined(__SANITIZE_ADDRESS__)
#define ZOLVA_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZOLVA_TEST_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef ZOLVA_TEST_ADDRESS_SANITIZER
#define ZOLVA_TEST_ADDRESS_SANITIZER 0
#endif
