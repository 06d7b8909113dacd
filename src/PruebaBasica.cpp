// Console program: asks for ten integers, lists them, then dequeues them all.
// Work runs before main: a static initializer makes room on the stack for
// the queue's record, which may raise the soft limits of the stack and of the
// address space, or prints why it cannot and exits with status 1.
#include <cstdio>
#include <cstdlib>

#include "Dialogue.hpp"
#include "DialogueText.hpp"
#include "NumberReader.hpp"
#include "StackRoom.hpp"
#include "StandardInput.hpp"
#include "TADColaEst.hpp"

namespace {

// main's frame holds the record, so its room on the stack is made or
// refused before that frame is entered; a stack too small would otherwise
// crash without a word.
bool MakeRoomForTheRecord() {
  if (EnsureStackRoom(sizeof(StaticQueue))) {
    return true;
  }
  std::fputs(PROGRAM_STACK_ERROR, stderr);
  std::exit(EXIT_FAILURE);
}

// Nothing in it can throw: the program is built without exceptions.
// NOLINTNEXTLINE(cert-err58-cpp)
[[maybe_unused]] const bool ROOM_FOR_THE_RECORD = MakeRoomForTheRecord();

// Standard input's reader, in static storage: its buffer stays off
// the stack that the record needs.
NumberReader input;

}  // namespace

int main() {
  StaticQueue queue;  // the run's one record, in main's own storage
  // A few words, among main's locals: in static storage, it would take a
  // page of its own, and a fault on every run, after the reader's buffer.
  StandardInput standard_input;
  OpenReader(&input, OpenStandardInput(&standard_input));
  return RunDialogue(&queue, &input, stdout, stderr);
}
