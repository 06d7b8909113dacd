/* Contracts of the C library calls that Frama-C's own library leaves
   without one, trusted as the C standard states them: fwide only reports
   the orientation when asked with 0, and fputwc writes one character to the
   stream. Read before TADColaEst.cpp by the proof alone. */
#include <stdio.h>
#include <wchar.h>

/*@ requires mode == 0;
    assigns \result \from *stream;
    exits \false;
*/
extern int fwide(FILE* stream, int mode);

/*@ assigns *stream \from wc, *stream;
    assigns \result \from wc, *stream;
    exits \false;
*/
extern wint_t fputwc(wchar_t wc, FILE* stream);

/* Frama-C's own contracts of these say nothing of exiting; the C standard
   gives them no way to. */
/*@ exits \false; */
extern int fputs(const char* restrict s, FILE* restrict stream);

/*@ exits \false; */
extern size_t strlen(const char* s);
