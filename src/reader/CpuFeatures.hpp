// glibc's record of what the processor has and what the system and its
// tunables let a program use (<sys/platform/x86.h>, glibc 2.33 on), read
// with CPU_FEATURE_ACTIVE where HAVE_CPU_FEATURES is defined.
#pragma once

#if defined(__x86_64__) && __has_include(<sys/platform/x86.h>)
// The header writes C's _Bool, which g++ takes as bool and clang++ knows
// only in its GNU dialect.
#include <stdbool.h>  // NOLINT(modernize-deprecated-headers)
#if !defined(_Bool)
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
#define _Bool bool
#define CPU_FEATURES_NAMED_BOOL
#endif
#include <sys/platform/x86.h>  // IWYU pragma: export
#if defined(CPU_FEATURES_NAMED_BOOL)
#undef _Bool
#undef CPU_FEATURES_NAMED_BOOL
#endif
// glibc 2.32 has the header, but names its test CPU_FEATURE_USABLE.
#if defined(CPU_FEATURE_ACTIVE)
#define HAVE_CPU_FEATURES 1
#endif
#endif
