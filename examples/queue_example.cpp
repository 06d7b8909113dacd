// Uses the installed queue as any other program would: a record of its own,
// static because it is large for a stack, and the operations on it. Prints
// the front, the rear, the second element and the size of the queue 1 2 3 4,
// then the
// values as they are dequeued, then the size left:
// "1 4 2 4 | 1 2 3 4 | 0" and a line feed.
#include <TADColaEst.hpp>
#include <cinttypes>
#include <cstdio>
#include <initializer_list>

namespace {

StaticQueue queue;

void Print(std::int32_t value) { std::printf("%" PRId32, value); }

}  // namespace

int main() {
  Initialize(&queue);
  for (std::int32_t value = 1; value <= 4; ++value) {
    Queue(&queue, value);
  }
  for (const std::int32_t value :
       {Front(&queue), Final(&queue), Element(&queue, 2), Size(&queue)}) {
    Print(value);
    std::printf(" ");
  }
  std::printf("|");
  while (!Empty(&queue)) {
    std::printf(" ");
    Print(Dequeue(&queue));
  }
  std::printf(" | ");
  Print(Size(&queue));
  std::printf("\n");
  Destroy(&queue);
  return 0;
}
