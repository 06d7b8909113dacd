/* The limit for reading an input: read(2) of 64 KiB at a time and one pass
 * over every byte, 16 at a time, with the same blank test as the reader's.
 * It counts the bytes that are not blanks and prints the count; no program
 * that looks at every byte of its input can do much less. POSIX only. */
#define _POSIX_C_SOURCE 200809L
#include <stddef.h>
#include <stdio.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__aarch64__) && defined(__ARM_NEON)
#include <arm_neon.h>
#endif

enum { BUFFER_SIZE = 64 * 1024, LANES = 16 };

static int IsBlank(unsigned char c) {
  return c == ' ' || (unsigned char)(c - '\t') <= '\r' - '\t';
}

/* The blanks among the 16 bytes at p. */
static unsigned CountBlanks16(const unsigned char* p) {
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128((const __m128i*)p);
  const __m128i shifted = _mm_sub_epi8(v, _mm_set1_epi8('\t'));
  const __m128i control = _mm_cmpeq_epi8(
      _mm_min_epu8(shifted, _mm_set1_epi8('\r' - '\t')), shifted);
  const __m128i space = _mm_cmpeq_epi8(v, _mm_set1_epi8(' '));
  return (unsigned)__builtin_popcount(
      (unsigned)_mm_movemask_epi8(_mm_or_si128(control, space)));
#elif defined(__aarch64__) && defined(__ARM_NEON)
  const uint8x16_t v = vld1q_u8(p);
  const uint8x16_t blank =
      vorrq_u8(vcleq_u8(vsubq_u8(v, vdupq_n_u8('\t')), vdupq_n_u8(4)),
               vceqq_u8(v, vdupq_n_u8(' ')));
  return vaddvq_u8(vshrq_n_u8(blank, 7));
#else
  unsigned count = 0;
  for (int i = 0; i < LANES; ++i) {
    count += (unsigned)IsBlank(p[i]);
  }
  return count;
#endif
}

int main(void) {
  static unsigned char buffer[BUFFER_SIZE];
  unsigned long long others = 0;
  for (;;) {
    const ssize_t n = read(0, buffer, sizeof buffer);
    if (n <= 0) {
      break;
    }
    const size_t size = (size_t)n;
    size_t at = 0;
    for (; at + LANES <= size; at += LANES) {
      others += LANES - CountBlanks16(buffer + at);
    }
    for (; at < size; ++at) {
      others += (unsigned)!IsBlank(buffer[at]);
    }
  }
  printf("%llu\n", others);
  return 0;
}
