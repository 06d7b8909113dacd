/* The limit for reading an input: read(2) of 64 KiB at a time and one pass
 * over every byte, 16 at a time, with the same blank test as the reader's and
 * nothing else done per vector. It prints how many of the reads held a byte
 * other than a blank; no program that looks at every byte of its input can
 * do much less. POSIX only. */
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

/* Whether the size bytes at p, a multiple of LANES, hold a byte other than a
 * blank. */
static int AnyOther(const unsigned char* p, size_t size) {
#if defined(__SSE2__)
  __m128i others = _mm_setzero_si128();
  for (size_t at = 0; at < size; at += LANES) {
    const __m128i v = _mm_loadu_si128((const __m128i*)(p + at));
    const __m128i shifted = _mm_sub_epi8(v, _mm_set1_epi8('\t'));
    const __m128i control = _mm_cmpeq_epi8(
        _mm_min_epu8(shifted, _mm_set1_epi8('\r' - '\t')), shifted);
    const __m128i space = _mm_cmpeq_epi8(v, _mm_set1_epi8(' '));
    others = _mm_or_si128(others, _mm_andnot_si128(_mm_or_si128(control, space),
                                                   _mm_set1_epi8((char)0xFF)));
  }
  return _mm_movemask_epi8(others) != 0;
#elif defined(__aarch64__) && defined(__ARM_NEON)
  uint8x16_t others = vdupq_n_u8(0);
  for (size_t at = 0; at < size; at += LANES) {
    const uint8x16_t v = vld1q_u8(p + at);
    const uint8x16_t blank =
        vorrq_u8(vcleq_u8(vsubq_u8(v, vdupq_n_u8('\t')), vdupq_n_u8(4)),
                 vceqq_u8(v, vdupq_n_u8(' ')));
    others = vorrq_u8(others, vmvnq_u8(blank));
  }
  return vmaxvq_u8(others) != 0;
#else
  int other = 0;
  for (size_t at = 0; at < size; ++at) {
    other |= !IsBlank(p[at]);
  }
  return other;
#endif
}

int main(void) {
  static unsigned char buffer[BUFFER_SIZE];
  unsigned long long reads_with_others = 0;
  for (;;) {
    const ssize_t n = read(0, buffer, sizeof buffer);
    if (n <= 0) {
      break;
    }
    const size_t size = (size_t)n;
    const size_t vectors = size - size % LANES;
    int other = AnyOther(buffer, vectors);
    for (size_t at = vectors; at < size; ++at) {
      other |= !IsBlank(buffer[at]);
    }
    reads_with_others += (unsigned)other;
  }
  printf("%llu\n", reads_with_others);
  return 0;
}
