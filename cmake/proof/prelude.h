/* The proof's trusted model of the C library: what a stream has been given
   to write, and the few calls that the queue makes, each stated as the C
   standard (C11) states it, so that it can be read against the standard.
   Read before TADColaEst.c by the proof alone.

   A contract here merges with the one of Frama-C's library, where it has
   one, and then adds no assigns clause: Frama-C would intersect the two.
   Only fputwc and fwide, which that library leaves without a contract, say
   what they assign, and that they end (terminates): Frama-C would drop that
   clause from the others, fputs, strlen and exit, which end by
   -wp-frama-c-stdlib-terminate, Frama-C's word for its own library.

   What the standard leaves to the program is assumed here, once, by name:
   the Assumptions block below. Nothing else is trusted beyond the clause
   that each contract cites. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

// The model of a stream (written, delivered, orientation, open) is the
// contracts' own vocabulary, and stands with them.
#include "TADColaEst.hpp"

/*@ axiomatic Assumptions {
      // No function is registered with atexit (7.22.4.2): exit calls those
      // first (7.22.4.4p2), and one could write more, never return, or end
      // the process before the streams are flushed. Frama-C's own contract
      // of exit, which assigns the status alone, and its termination rest on
      // this too.
      predicate no_exit_handler;
      axiom no_exit_handler_registered: no_exit_handler;

      // Standard output is open wherever the queue runs: the program does
      // not close it.
      axiom standard_output_open{L}: open(stdout);
    }

*/

/* 7.21.7.4 writes the string without its null character; 7.21.2p4 byte
   output applies to a stream that is not wide and makes it byte-oriented. */
/*@ requires not_wide: orientation(stream) <= 0;
    ensures text: \let before = \old(written(stream));
      \let after = written(stream); \let n = \length(before);
      \length(after) == n + strlen(s) &&
      (\forall integer i; 0 <= i < n ==> \nth(after, i) == \nth(before, i)) &&
      \forall integer i; n <= i < n + strlen(s) ==> \nth(after, i) == s[i - n];
    ensures byte: orientation(stream) < 0;
    exits \false;
*/
extern int fputs(const char* restrict s, FILE* restrict stream);

/* 7.29.3.3 writes one wide character; 7.21.2p4 wide output applies to a
   stream that is not byte-oriented and makes it wide-oriented. */
/*@ requires not_byte: orientation(stream) >= 0;
    terminates \true;
    assigns *stream \from wc, *stream;
    assigns \result \from wc, *stream;
    ensures text: written(stream) == (\old(written(stream)) ^ [| wc |]);
    ensures wide: orientation(stream) > 0;
    exits \false;
*/
extern wint_t fputwc(wchar_t wc, FILE* stream);

/* 7.29.3.5 with mode 0, the only one used: the orientation is left as it
   is and reported by the sign of the result. */
/*@ requires mode == 0;
    terminates \true;
    assigns \result \from *stream;
    ensures wide: \result > 0 <==> orientation(stream) > 0;
    ensures byte: \result < 0 <==> orientation(stream) < 0;
    exits \false;
*/
extern int fwide(FILE* stream, int mode);

/* 7.24.6.3 returns the length and nothing else. */
/*@ exits \false; */
extern size_t strlen(const char* s);

/* 7.22.4.4 calls the atexit functions, then flushes every open stream, before
   the status reaches the host. */
/*@ exits flushed: no_exit_handler ==>
      \forall FILE* stream; \old(open(stream)) ==> delivered(stream);
*/
extern void exit(int status);

/* 7.22.4.5 and 7.22.4.7 return the status as exit does, and whether they
   flush the streams is implementation-defined, so the model says nothing
   of it. Frama-C's library has them assign nothing. */
/*@ exits status: \exit_status == status; */
extern void _Exit(int status);

/*@ exits status: \exit_status == status; */
extern void quick_exit(int status);
