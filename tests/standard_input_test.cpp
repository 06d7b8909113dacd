// Standard input as the reader's source, with a descriptor of the test's in
// its place: a pipe, a FIFO, a Unix socket or a regular file. What the system
// refuses, it is made to refuse by a seccomp filter on a thread of the
// test's own (Linux; qemu-user has no such filters, and the tests that need
// one skip there). POSIX only.
#include <fcntl.h>
#include <gtest/gtest.h>
// sigaction and SIGALRM are POSIX's, declared in <signal.h>; <csignal> need
// hold only ISO C's names.
#include <signal.h>  // NOLINT(modernize-deprecated-headers)
// mkstemp is POSIX's, declared in <stdlib.h>.
#include <stdlib.h>  // NOLINT(modernize-deprecated-headers)
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/types.h>
#include <unistd.h>

#if defined(__linux__)
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#endif

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>  // SEEK_SET, SEEK_CUR
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "NumberReader.hpp"
#include "StandardInput.hpp"
#include "case_name.hpp"

namespace {

constexpr std::int32_t UNTOUCHED = 77;

// The kinds of descriptor that a test puts in the place of standard input.
enum class Kind : unsigned char { Pipe, Fifo, UnixSocket };

// The reader of standard input, with a descriptor of the test's in its
// place for the test's duration, and the test's own end to write to.
class StandardInputFixture : public testing::Test {
 protected:
  // Puts descriptor in the place of standard input.
  void ReplaceStandardInput(int descriptor) {
    saved_ = dup(STDIN_FILENO);
    ASSERT_GE(saved_, 0);
    ASSERT_EQ(dup2(descriptor, STDIN_FILENO), STDIN_FILENO);
  }

  // A stream of kind: the reading end becomes standard input.
  void OpenStream(Kind kind) {
    int ends[2] = {-1, -1};  // NOLINT(modernize-avoid-c-arrays)
    switch (kind) {
      case Kind::Pipe:
        ASSERT_EQ(pipe(ends), 0);
        break;
      case Kind::Fifo: {
        const std::string path =
            testing::TempDir() + "reader_fifo_" + std::to_string(getpid());
        ASSERT_EQ(mkfifo(path.c_str(), S_IRUSR | S_IWUSR), 0);
        // Opened without waiting for a writer, then made to wait again.
        ends[0] = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        ends[1] = open(path.c_str(), O_WRONLY);
        unlink(path.c_str());
        ASSERT_GE(ends[0], 0);
        ASSERT_GE(ends[1], 0);
        ASSERT_EQ(fcntl(ends[0], F_SETFL, 0), 0);
        break;
      }
      case Kind::UnixSocket:
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        break;
    }
    writer_ = ends[1];
    ASSERT_NO_FATAL_FAILURE(ReplaceStandardInput(ends[0]));
    close(ends[0]);
  }

  void TearDown() override {
    if (saved_ >= 0) {
      dup2(saved_, STDIN_FILENO);
      close(saved_);
    }
    CloseTheWriter();
  }

  void OpenTheReader() {
    OpenReader(reader_.get(), OpenStandardInput(&input_));
  }

  void Write(const std::string& text) const {
    ASSERT_EQ(write(writer_, text.data(), text.size()),
              static_cast<ssize_t>(text.size()));
  }

  void CloseTheWriter() {
    if (writer_ >= 0) {
      close(writer_);
      writer_ = -1;
    }
  }

  // What standard input still holds, once the reader is done with it.
  [[nodiscard]] static std::string Rest() {
    const int flags = fcntl(STDIN_FILENO, F_GETFL);
    fcntl(STDIN_FILENO, F_SETFL, flags | O_NONBLOCK);
    std::string rest;
    char chunk[4096];  // NOLINT(modernize-avoid-c-arrays)
    for (ssize_t n = 0; (n = read(STDIN_FILENO, chunk, sizeof chunk)) > 0;) {
      rest.append(chunk, static_cast<std::size_t>(n));
    }
    fcntl(STDIN_FILENO, F_SETFL, flags);
    return rest;
  }

  [[nodiscard]] std::int32_t ReadOne() const {
    std::int32_t value = UNTOUCHED;
    EXPECT_TRUE(ReadInt32(reader_.get(), &value));
    return value;
  }

  int saved_ = -1;
  int writer_ = -1;
  StandardInput input_{};
  std::unique_ptr<NumberReader> reader_ = std::make_unique<NumberReader>();
};

// The kinds whose bytes can be looked at without taking them: on Linux
// every one, elsewhere sockets alone.
struct KindCase {
  const char* name;
  Kind kind;
};

void PrintTo(const KindCase& row, std::ostream* os) { *os << row.name; }

const KindCase LOOKED_INTO[] = {
#if defined(__linux__)
    {"Pipe", Kind::Pipe},
    {"Fifo", Kind::Fifo},
#endif
    {"UnixSocket", Kind::UnixSocket},
};

class LookedIntoTest : public StandardInputFixture,
                       public testing::WithParamInterface<KindCase> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenStream(GetParam().kind));
  }
};

// The readings take only what they used; the rest stays for the next
// reader, across reads, as it stays in a file.
TEST_P(LookedIntoTest, GivingBackLeavesTheExactRest) {
  Write("12 34 56");
  OpenTheReader();
  EXPECT_EQ(ReadOne(), 12);
  EXPECT_EQ(ReadOne(), 34);
  EXPECT_TRUE(GiveBackUnread(reader_.get()));
  EXPECT_EQ(Rest(), " 56");
}

// A number cut by the end of what the writer has given so far is read
// whole when the rest of it comes; what the first look saw is not seen
// twice.
TEST_P(LookedIntoTest, ANumberInTwoPiecesIsReadOnce) {
  Write("-12");
  OpenTheReader();
  std::thread writer([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Write("345 7 ");
  });
  EXPECT_EQ(ReadOne(), -12345);
  writer.join();
  EXPECT_EQ(ReadOne(), 7);
  CloseTheWriter();
  std::int32_t value = UNTOUCHED;
  EXPECT_FALSE(ReadInt32(reader_.get(), &value));
  EXPECT_FALSE(ReadFailed(reader_.get()));
  EXPECT_TRUE(GiveBackUnread(reader_.get()));
}

// A non-blocking input that has nothing yet is waited on, not taken for a
// read error, and its flags, which its writer shares, stay as they were.
TEST_P(LookedIntoTest, ANonBlockingInputIsWaitedOn) {
  ASSERT_EQ(fcntl(STDIN_FILENO, F_SETFL, O_NONBLOCK), 0);
  OpenTheReader();
  std::thread writer([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Write("42 ");
  });
  EXPECT_EQ(ReadOne(), 42);
  writer.join();
  EXPECT_FALSE(ReadFailed(reader_.get()));
  EXPECT_EQ(fcntl(STDIN_FILENO, F_GETFL) & O_NONBLOCK, O_NONBLOCK);
  EXPECT_TRUE(GiveBackUnread(reader_.get()));
}

INSTANTIATE_TEST_SUITE_P(, LookedIntoTest, testing::ValuesIn(LOOKED_INTO),
                         CaseName<KindCase>);

// Standard input from a pipe that the test writes.
class StandardInputTest : public StandardInputFixture {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenStream(Kind::Pipe)); }
};

// A signal that interrupts a read that waits does not end the input: the
// read is made again. The signal comes while the reader waits for a writer
// that comes later.
// Set by the alarm's handler, so that the test knows that the signal came.
volatile sig_atomic_t alarm_came = 0;

TEST_F(StandardInputTest, AReadInterruptedByASignalIsRetried) {
  alarm_came = 0;
  struct sigaction action = {};
  action.sa_handler = [](int /*signal*/) { alarm_came = 1; };
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: the read fails with EINTR
  struct sigaction saved = {};
  ASSERT_EQ(sigaction(SIGALRM, &action, &saved), 0);
  constexpr suseconds_t SIGNAL_AFTER_US = 20000;
  const itimerval timer{{0, 0}, {0, SIGNAL_AFTER_US}};
  ASSERT_EQ(setitimer(ITIMER_REAL, &timer, nullptr), 0);
  std::thread writer([this] {
    // The alarm must interrupt the reader's thread, not this one.
    sigset_t alarm = {};
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Write("42 ");
  });
  OpenTheReader();
  EXPECT_EQ(ReadOne(), 42);
  EXPECT_FALSE(ReadFailed(reader_.get()));
  EXPECT_EQ(alarm_came, 1);
  writer.join();
  sigaction(SIGALRM, &saved, nullptr);
}

// A number that a read has delivered is taken at once: the reading does not
// wait for more, even though the writer has not gone.
TEST_F(StandardInputTest, ParsesWhatOneReadGivesWithoutWaiting) {
  Write("12 ");
  OpenTheReader();
  EXPECT_EQ(ReadOne(), 12);
  CloseTheWriter();
  std::int32_t value = UNTOUCHED;
  EXPECT_FALSE(ReadInt32(reader_.get(), &value));
  EXPECT_FALSE(ReadFailed(reader_.get()));
}

#if defined(__linux__)
// Runs body on a thread of its own, on which a seccomp filter fails each of
// the system calls named with its errno; false, with body not run, where
// the system takes no such filter. The filter checks no architecture: the
// numbers are those of the thread's own calls, and it serves no security.
struct Refusal {
  long call;
  int error;
};

bool RunRefusing(const std::vector<Refusal>& refusals,
                 const std::function<void()>& body) {
  bool filtered = false;
  std::thread thread([&] {
    std::vector<sock_filter> program{
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (const Refusal& refusal : refusals) {
      program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K,
                                 static_cast<__u32>(refusal.call), 0, 1));
      const auto error = static_cast<__u32>(refusal.error);
      program.push_back(BPF_STMT(
          BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (error & SECCOMP_RET_DATA)));
    }
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog filter{static_cast<unsigned short>(program.size()),
                            program.data()};
    filtered = prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
               prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
    if (filtered) {
      body();
    }
  });
  thread.join();
  return filtered;
}

constexpr const char* NO_FILTERS = "the system takes no seccomp filter here";

bool FiltersTaken() {
  return RunRefusing({}, [] {});
}

// Where the system refuses a way of keeping the rest, the reader takes
// another: without tee(2), plain reads, a block at a time, which lose what
// the last one took past the readings; without splice(2), or without
// /dev/null to splice to, the used bytes read out, which keeps the rest.
struct FallbackCase {
  const char* name;
  std::vector<Refusal> refusals;
  bool rest_kept;
};

void PrintTo(const FallbackCase& row, std::ostream* os) { *os << row.name; }

const FallbackCase FALLBACK_CASES[] = {
    {"NoTeeNoSuchCall", {{SYS_tee, ENOSYS}}, false},
    {"NoTeeNotPermitted", {{SYS_tee, EPERM}}, false},
    {"NoTeeInvalid", {{SYS_tee, EINVAL}}, false},
    {"NoSplice", {{SYS_splice, ENOSYS}}, true},
    {"NoDevNull",
     {{SYS_openat, EACCES},
#if defined(SYS_open)
      {SYS_open, EACCES}
#endif
     },
     true},
};

class FallbackTest : public StandardInputTest,
                     public testing::WithParamInterface<FallbackCase> {
 protected:
  // Reads -5 after the blanks, gives back, and checks what the input kept.
  void ReadAfterBlanks(std::size_t blanks);
};

void FallbackTest::ReadAfterBlanks(std::size_t blanks) {
  const FallbackCase& c = GetParam();
  const std::string rest = " y mas";
  std::thread writer([this, blanks, &rest] {
    Write(std::string(blanks, '\n') + "-5" + rest);
  });
  struct stat status = {};
  ASSERT_EQ(fstat(STDIN_FILENO, &status), 0);
  const bool filtered = RunRefusing(c.refusals, [this] {
    OpenTheReader();
    EXPECT_EQ(ReadOne(), -5);
    EXPECT_TRUE(GiveBackUnread(reader_.get()));
  });
  writer.join();
  ASSERT_TRUE(filtered);
  const std::string left = Rest();
  if (c.rest_kept) {
    EXPECT_EQ(left, rest);
  } else {
    const auto block = static_cast<std::size_t>(status.st_blksize);
    EXPECT_LT(left.size(), rest.size());
    EXPECT_LE(rest.size(), left.size() + block);
    EXPECT_EQ(left, rest.substr(rest.size() - left.size()));
  }
}

// More than the pipe holds at once, so that the reader looks three times at
// least; the writer waits while the pipe is full.
TEST_P(FallbackTest, ReadsOnAndKeepsWhatTheWayAllows) {
  if (!FiltersTaken()) {
    GTEST_SKIP() << NO_FILTERS;
  }
  ReadAfterBlanks(150000);
}

// One look, as in a short dialogue: the give-back is the first take, which
// moves the used bytes into the reader's own pipe.
TEST_P(FallbackTest, KeepsWhatTheWayAllowsAfterOneLook) {
  if (!FiltersTaken()) {
    GTEST_SKIP() << NO_FILTERS;
  }
  ReadAfterBlanks(3);
}

INSTANTIATE_TEST_SUITE_P(, FallbackTest, testing::ValuesIn(FALLBACK_CASES),
                         CaseName<FallbackCase>);

// A read that fails, here with EIO, while looking or after the look was
// refused: the input ends there for good, and bytes that come after it are
// left alone.
const FallbackCase READ_ERROR_CASES[] = {
    {"WhileLooking", {{SYS_tee, EIO}}, false},
    {"WhileReadingPlainly", {{SYS_tee, ENOSYS}, {SYS_read, EIO}}, false},
};

class ReadErrorTest : public FallbackTest {};

TEST_P(ReadErrorTest, AReadErrorEndsTheInputForGood) {
  Write("12 ");
  OpenTheReader();
  EXPECT_EQ(ReadOne(), 12);
  std::int32_t value = UNTOUCHED;
  const bool filtered = RunRefusing(GetParam().refusals, [this, &value] {
    EXPECT_FALSE(ReadInt32(reader_.get(), &value));
  });
  if (!filtered) {
    GTEST_SKIP() << NO_FILTERS;
  }
  EXPECT_TRUE(ReadFailed(reader_.get()));
  Write("42 ");
  EXPECT_FALSE(ReadInt32(reader_.get(), &value));
  EXPECT_EQ(value, UNTOUCHED);
  EXPECT_TRUE(ReadFailed(reader_.get()));
  EXPECT_EQ(Rest(), "42 ");
}

INSTANTIATE_TEST_SUITE_P(, ReadErrorTest, testing::ValuesIn(READ_ERROR_CASES),
                         CaseName<FallbackCase>);
#else
// Where a pipe cannot be looked into, it is read no more than a block at a
// time, so that a reading takes little more than it needs.
TEST_F(StandardInputTest, APipeIsReadABlockAtATime) {
  struct stat status = {};
  ASSERT_EQ(fstat(STDIN_FILENO, &status), 0);
  const auto block = static_cast<std::size_t>(status.st_blksize);
  constexpr std::size_t PLENTY = 12000;  // fits in any pipe without a reader
  Write("5 " + std::string(PLENTY, '6'));
  OpenTheReader();
  EXPECT_EQ(ReadOne(), 5);
  EXPECT_TRUE(GiveBackUnread(reader_.get()));
  EXPECT_GE(Rest().size() + block, PLENTY + 2);
}
#endif

// Standard input from a regular file of the test's, for the test's duration.
class StandardInputFileTest : public StandardInputFixture {
 protected:
  void SetUp() override {
    std::string path = testing::TempDir() + "reader_input_XXXXXX";
    const int file = mkstemp(path.data());
    ASSERT_GE(file, 0);
    unlink(path.c_str());
    const std::string text = "12 34 56";
    ASSERT_EQ(write(file, text.data(), text.size()),
              static_cast<ssize_t>(text.size()));
    ASSERT_NO_FATAL_FAILURE(ReplaceStandardInput(file));
    close(file);
    ASSERT_EQ(lseek(STDIN_FILENO, 0, SEEK_SET), 0);
  }

  // The whole file comes in one read, of which the number takes two bytes.
  void ReadTheFirstNumber() {
    OpenTheReader();
    EXPECT_EQ(ReadOne(), 12);
    EXPECT_EQ(lseek(STDIN_FILENO, 0, SEEK_CUR), 8);
  }
};

// Giving back moves the offset to just after the number read.
TEST_F(StandardInputFileTest, GivingBackSeeksTheFileBackToTheRest) {
  ReadTheFirstNumber();
  EXPECT_TRUE(GiveBackUnread(reader_.get()));
  EXPECT_EQ(lseek(STDIN_FILENO, 0, SEEK_CUR), 2);
}

// Far into a large file, past what 32 bits of offset hold, the seek back
// works as near its start.
TEST_F(StandardInputFileTest, GivingBackSeeksBackFarIntoALargeFile) {
  constexpr off_t FAR = off_t{5} << 30;  // 5 GiB, a sparse hole before it
  const std::string text = "12 34 56";
  ASSERT_EQ(pwrite(STDIN_FILENO, text.data(), text.size(), FAR),
            static_cast<ssize_t>(text.size()));
  ASSERT_EQ(lseek(STDIN_FILENO, FAR, SEEK_SET), FAR);
  OpenTheReader();
  EXPECT_EQ(ReadOne(), 12);
  EXPECT_TRUE(GiveBackUnread(reader_.get()));
  EXPECT_EQ(lseek(STDIN_FILENO, 0, SEEK_CUR), FAR + 2);
}

// A file is read a whole buffer at a time: a number that the first read
// cuts in two is read whole, and the give-back leaves the file just after it.
TEST_F(StandardInputFileTest, ANumberAcrossTwoReadsIsReadWhole) {
  const std::string text =
      std::string(READER_BUFFER_SIZE - 2, '\n') + "-98765 43";
  ASSERT_EQ(pwrite(STDIN_FILENO, text.data(), text.size(), 0),
            static_cast<ssize_t>(text.size()));
  OpenTheReader();
  EXPECT_EQ(ReadOne(), -98765);
  EXPECT_TRUE(GiveBackUnread(reader_.get()));
  EXPECT_EQ(lseek(STDIN_FILENO, 0, SEEK_CUR),
            static_cast<off_t>(text.size() - 3));
}

// Another reader of the file has moved its offset back to the start, so the
// seek back over the unread bytes would go before it: the seek fails, and so
// does the give-back, for the file no longer stands where the readings
// stopped.
TEST_F(StandardInputFileTest, AFailedSeekBackFailsTheGiveBack) {
  ReadTheFirstNumber();
  ASSERT_EQ(lseek(STDIN_FILENO, 0, SEEK_SET), 0);
  EXPECT_FALSE(GiveBackUnread(reader_.get()));
}

}  // namespace
