/*
 * Exercises the fixed-capacity integer queue through its free functions, first with calls that
 * succeed and then with calls that end the process. The fixture gives every test a freshly
 * initialized queue, which the bodies fill with known values so that each position's content can
 * be computed. The failure half is a table of misuses, each run in a child process whose
 * redirected output and exit status are compared exactly. Positions passed to Element count from 1
 * at the front.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "TADColaEst.hpp"
#include "case_name.hpp"
#include "stdout_to_stderr.hpp"

namespace {

constexpr std::int32_t LOWEST = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t HIGHEST = std::numeric_limits<std::int32_t>::max();

class QueueTest : public testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test and each table row, so no state carries over
  // between them.
  void SetUp() override { Initialize(&queue_); }

  // Appends 0, 1, ..., count - 1.
  void Fill(std::int32_t count) {
    // Value i lands at position i + 1 when the queue starts empty. A count of zero appends
    // nothing, and a count above QUEUE_CAPACITY would end the process.
    for (std::int32_t i = 0; i < count; ++i) {
      Queue(&queue_, i);
    }
  }

  StaticQueue queue_;
};

TEST_F(QueueTest, FreshQueueIsEmpty) {
  EXPECT_EQ(Size(&queue_), 0);
  EXPECT_TRUE(Empty(&queue_));
}

TEST_F(QueueTest, ReadsFrontRearAndPositionsWithoutRemovingThem) {
  Queue(&queue_, 5);
  Queue(&queue_, 7);
  // The second round would see different answers if any of these reads consumed an element.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(Front(&queue_), 5);
    EXPECT_EQ(Final(&queue_), 7);
    EXPECT_EQ(Element(&queue_, 1), 5);
    EXPECT_EQ(Element(&queue_, 2), 7);
    EXPECT_EQ(Size(&queue_), 2);
    EXPECT_FALSE(Empty(&queue_));
  }
}

TEST_F(QueueTest, DequeueReturnsTheOldestAndMovesTheRestForward) {
  Queue(&queue_, 5);
  Queue(&queue_, 7);
  EXPECT_EQ(Dequeue(&queue_), 5);
  EXPECT_EQ(Size(&queue_), 1);
  EXPECT_EQ(Front(&queue_), 7);
  EXPECT_EQ(Final(&queue_), 7);
  EXPECT_EQ(Element(&queue_, 1), 7);
  EXPECT_EQ(Dequeue(&queue_), 7);
  EXPECT_TRUE(Empty(&queue_));
}

TEST_F(QueueTest, KeepsArrivalOrderAcrossInterleavedDequeues) {
  Fill(1000);
  for (std::int32_t expected = 0; expected < 3; ++expected) {
    EXPECT_EQ(Dequeue(&queue_), expected);
  }
  Queue(&queue_, -1);
  ASSERT_EQ(Size(&queue_), 998);
  // With 0, 1 and 2 gone, position 1 holds 3 and position 997 holds 999, hence n + 2; the -1 sits
  // at position 998. ASSERT stops at the first mismatch instead of reporting hundreds.
  for (std::int32_t n = 1; n <= 997; ++n) {
    ASSERT_EQ(Element(&queue_, n), n + 2) << "position " << n;
  }
  EXPECT_EQ(Final(&queue_), -1);
}

TEST_F(QueueTest, HoldsExactlyCapacityElementsAndTakesOneMoreAfterADequeue) {
  Fill(QUEUE_CAPACITY);
  EXPECT_EQ(Size(&queue_), QUEUE_CAPACITY);
  EXPECT_EQ(Final(&queue_), QUEUE_CAPACITY - 1);
  EXPECT_EQ(Element(&queue_, QUEUE_CAPACITY), QUEUE_CAPACITY - 1);

  EXPECT_EQ(Dequeue(&queue_), 0);
  Queue(&queue_, -5);
  EXPECT_EQ(Size(&queue_), QUEUE_CAPACITY);
  EXPECT_EQ(Front(&queue_), 1);
  // Removing 0 shifted each value to the position equal to itself, so only the last position holds
  // the new -5.
  EXPECT_EQ(Element(&queue_, QUEUE_CAPACITY - 1), QUEUE_CAPACITY - 1);
  EXPECT_EQ(Final(&queue_), -5);
}

TEST_F(QueueTest, DestroyEmptiesTheQueueAndItTakesNewElementsAtOnce) {
  Fill(3);
  Destroy(&queue_);
  EXPECT_EQ(Size(&queue_), 0);
  EXPECT_TRUE(Empty(&queue_));
  // No Initialize comes between Destroy and this call, so Destroy alone must leave the record
  // usable.
  Queue(&queue_, 42);
  EXPECT_EQ(Size(&queue_), 1);
  EXPECT_EQ(Front(&queue_), 42);
  EXPECT_EQ(Final(&queue_), 42);
}

TEST_F(QueueTest, StoresAndReturnsEveryValueUnchanged) {
  const std::int32_t values[] = {LOWEST, LOWEST + 1,  -1,     0,
                                 1,      HIGHEST - 1, HIGHEST};
  for (const std::int32_t value : values) {
    Queue(&queue_, value);
  }
  for (std::int32_t n = 1; n <= Size(&queue_); ++n) {
    EXPECT_EQ(Element(&queue_, n), values[n - 1]);
  }
  for (const std::int32_t value : values) {
    EXPECT_EQ(Dequeue(&queue_), value);
  }
}

TEST_F(QueueTest, SeparateRecordsAreIndependent) {
  static StaticQueue other;
  // The fixture initializes only its own queue, so a second record needs this call before use.
  Initialize(&other);
  Queue(&queue_, 1);
  Queue(&other, 2);
  Queue(&other, 3);
  EXPECT_EQ(Dequeue(&other), 2);
  EXPECT_EQ(Size(&queue_), 1);
  EXPECT_EQ(Front(&queue_), 1);
  Destroy(&queue_);
  EXPECT_EQ(Front(&other), 3);
}

// A failing operation writes its message on standard output, after whatever
// the caller wrote there, and ends the process with status 1.
struct FailureCase {
  const char* name;
  std::int32_t prefill;
  // Must end the process itself; if it returns, EXPECT_EXIT reports a failure.
  std::function<void(StaticQueue*)> action;
  // Compared byte for byte, including leading line feeds and trailing spaces.
  const char* message;
};

// Reports a failing row by its name, not by its bytes.
void PrintTo(const FailureCase& row, std::ostream* os) { *os << row.name; }

const char* const DEQUEUE_MESSAGE =
    "\nERROR: DEQUEUE SUBDESBORDAMIENTO DE COLA";
const char* const ELEMENT_MESSAGE =
    "\n ERROR:ELEMENT SUBDESBORDAMIENTO INTENTAS ACCEDER A UNA N INEXISTENTE ";

const FailureCase FAILURE_CASES[] = {
    {"QueueOnAFullQueue", QUEUE_CAPACITY, [](StaticQueue* q) { Queue(q, 1); },
     "\nERROR: QUEUE DESBORDAMIENTO DE COLA"},
    {"DequeueOnAFreshQueue", 0, [](StaticQueue* q) { Dequeue(q); },
     DEQUEUE_MESSAGE},
    {"DequeueOnceTooOften", 2,
     [](StaticQueue* q) {
       // The prefill of 2 satisfies the first two calls, so only the third fails.
       Dequeue(q);
       Dequeue(q);
       Dequeue(q);
     },
     DEQUEUE_MESSAGE},
    {"DequeueAfterDestroy", 3,
     [](StaticQueue* q) {
       Destroy(q);
       Dequeue(q);
     },
     DEQUEUE_MESSAGE},
    {"FrontOnAnEmptyQueue", 0, [](StaticQueue* q) { Front(q); },
     "\nERROR: FRONT SUBDESBORDAMIENTO DE COLA"},
    {"FinalOnAnEmptyQueue", 0, [](StaticQueue* q) { Final(q); },
     "\nERROR: FINAL SUBDESBORDAMIENTO DE COLA"},
    {"ElementOneOnAnEmptyQueue", 0, [](StaticQueue* q) { Element(q, 1); },
     ELEMENT_MESSAGE},
    {"ElementPastTheRear", 2, [](StaticQueue* q) { Element(q, 3); },
     ELEMENT_MESSAGE},
    {"ElementZero", 2, [](StaticQueue* q) { Element(q, 0); }, ELEMENT_MESSAGE},
    {"ElementNegative", 2, [](StaticQueue* q) { Element(q, -1); },
     ELEMENT_MESSAGE},
    {"ElementLowestPosition", 2, [](StaticQueue* q) { Element(q, LOWEST); },
     ELEMENT_MESSAGE},
    {"ElementHighestPosition", QUEUE_CAPACITY,
     [](StaticQueue* q) { Element(q, HIGHEST); }, ELEMENT_MESSAGE},
};

// The DeathTest suffix makes GoogleTest run this suite before ordinary ones. WithParamInterface
// adds the row without a second testing::Test base.
class QueueDeathTest : public QueueTest,
                       public testing::WithParamInterface<FailureCase> {};

TEST_P(QueueDeathTest, WritesItsMessageAfterEarlierOutputAndExitsWithOne) {
  const FailureCase& failure = GetParam();
  // Runs outside the EXPECT_EXIT statement, yet the child has these elements too; what the action
  // changes there never reaches this process.
  Fill(failure.prefill);
  const std::string earlier = "salida previa\t42";
  EXPECT_EXIT(
      {
        // The earlier text stays in stdout's buffer until the process ends.
        SendStdoutToStderr();
        std::fputs(earlier.c_str(), stdout);
        failure.action(&queue_);
      },
      testing::ExitedWithCode(1), testing::Eq(earlier + failure.message));
}

INSTANTIATE_TEST_SUITE_P(, QueueDeathTest, testing::ValuesIn(FAILURE_CASES),
                         CaseName<FailureCase>);

}  // namespace
