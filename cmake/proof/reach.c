/* Reachability clients: each library call that the queue makes, in each
   state that the queue makes it in, with a statement after it. WP's smoke
   tests then try to prove that statement dead; a trusted contract in the
   prelude that left out a state the call can reach (ensured \false there,
   or anything that the state contradicts) would make it dead, and the
   smoke test fails. The states: standard output unoriented, byte-oriented
   or wide, empty, holding output, or holding more than any of the
   program's integer types counts; the five messages; each character that
   they hold. Read by the proof alone. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <wchar.h>

#include "TADColaEst.hpp"

/*@ requires unoriented: orientation(stdout) == 0;
    terminates \true;
    assigns \nothing;
*/
int fwide_on_unoriented_output(void) {
  const int orientation = fwide(stdout, 0);
  return orientation;
}

/*@ requires byte: orientation(stdout) < 0;
    terminates \true;
    assigns \nothing;
*/
int fwide_on_byte_output(void) {
  const int orientation = fwide(stdout, 0);
  return orientation;
}

/*@ requires wide: orientation(stdout) > 0;
    terminates \true;
    assigns \nothing;
*/
int fwide_on_wide_output(void) {
  const int orientation = fwide(stdout, 0);
  return orientation;
}

/*@ terminates \true;
    assigns \nothing;
*/
size_t strlen_of_each_message(void) {
  size_t total = strlen(QUEUE_FULL_MESSAGE);
  total += strlen(DEQUEUE_EMPTY_MESSAGE);
  total += strlen(FRONT_EMPTY_MESSAGE);
  total += strlen(FINAL_EMPTY_MESSAGE);
  total += strlen(ELEMENT_MISSING_MESSAGE);
  return total;
}

// Each message first on an unoriented, empty output, then again on the
// byte-oriented output that the first left.
/*@ requires unoriented: orientation(stdout) == 0;
    requires empty: \length(written(stdout)) == 0;
    terminates \true;
    assigns *stdout;
*/
void fputs_of_each_message(int message) {
  switch (message) {
    case 0:
      fputs(QUEUE_FULL_MESSAGE, stdout);
      fputs(QUEUE_FULL_MESSAGE, stdout);
      break;
    case 1:
      fputs(DEQUEUE_EMPTY_MESSAGE, stdout);
      fputs(DEQUEUE_EMPTY_MESSAGE, stdout);
      break;
    case 2:
      fputs(FRONT_EMPTY_MESSAGE, stdout);
      fputs(FRONT_EMPTY_MESSAGE, stdout);
      break;
    case 3:
      fputs(FINAL_EMPTY_MESSAGE, stdout);
      fputs(FINAL_EMPTY_MESSAGE, stdout);
      break;
    default:
      fputs(ELEMENT_MISSING_MESSAGE, stdout);
      fputs(ELEMENT_MISSING_MESSAGE, stdout);
      break;
  }
}

// Each character of the messages as Fail writes it on a wide stream: the
// first on an unoriented, empty output, the others on the wide output that
// it left.
/*@ requires unoriented: orientation(stdout) == 0;
    requires empty: \length(written(stdout)) == 0;
    terminates \true;
    assigns *stdout;
*/
void fputwc_of_each_character(void) {
  fputwc(L'\n', stdout);
  fputwc(L'E', stdout);
  fputwc(L'R', stdout);
  fputwc(L'O', stdout);
  fputwc(L':', stdout);
  fputwc(L' ', stdout);
  fputwc(L'Q', stdout);
  fputwc(L'U', stdout);
  fputwc(L'D', stdout);
  fputwc(L'S', stdout);
  fputwc(L'B', stdout);
  fputwc(L'A', stdout);
  fputwc(L'M', stdout);
  fputwc(L'I', stdout);
  fputwc(L'N', stdout);
  fputwc(L'T', stdout);
  fputwc(L'C', stdout);
  fputwc(L'L', stdout);
  fputwc(L'F', stdout);
  fputwc(L'X', stdout);
}

// A program that runs long enough has written more than any of its integer
// types counts, and the queue may still fail then.
/*@ requires byte: orientation(stdout) < 0;
    requires long: \length(written(stdout)) > SIZE_MAX;
    terminates \true;
    assigns *stdout;
*/
void fputs_after_long_output(void) { fputs(ELEMENT_MISSING_MESSAGE, stdout); }

/*@ requires wide: orientation(stdout) > 0;
    requires long: \length(written(stdout)) > SIZE_MAX;
    terminates \true;
    assigns *stdout;
*/
void fputwc_after_long_output(void) { fputwc(L'\n', stdout); }
