// One game per data folder: a second process is told the folder is in use, or waits for it.

#include "engine/storage/data_folder_lock.h"
#include "support/temp_folder.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace hs::test {
namespace {

using storage::DataFolderLock;

// A child process that takes the lock, says so through a pipe, and holds it for `holdFor`.
class LockHolder {
 public:
  // The constructor returns in the parent only after the child has reported over the pipe, so a
  // test that sees held() true knows the lock is already taken and needs no sleep of its own.
  LockHolder(const std::filesystem::path& folder, std::chrono::milliseconds holdFor) {
    int ready[2];
    if (::pipe(ready) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      ::close(ready[0]);
      // The child leaves through _exit, which runs no destructors, so this lock ends with the
      // process rather than with its scope.
      DataFolderLock lock(folder);
      char held = lock.outcome() == DataFolderLock::Outcome::Held ? 'y' : 'n';
      [[maybe_unused]] ssize_t n = ::write(ready[1], &held, 1);
      std::this_thread::sleep_for(holdFor);
      ::_exit(0);
    }
    ::close(ready[1]);
    char held = 0;
    // The parent has closed its own write end, so a child that dies before writing makes read
    // return 0 instead of blocking, and held_ stays false.
    held_ = ::read(ready[0], &held, 1) == 1 && held == 'y';
    ::close(ready[0]);
  }
  ~LockHolder() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  pid_t pid() const { return pid_; }
  bool held() const { return held_; }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

TEST(DataFolderLock, ASecondProcessIsToldWhoHoldsTheFolder) {
  TempFolder dir;
  // The 30 seconds only need to outlast the checks; the destructor kills the child, so the test
  // doesn't wait them out.
  LockHolder first(dir.path(), std::chrono::seconds(30));
  ASSERT_TRUE(first.held());
  DataFolderLock second(dir.path());
  EXPECT_EQ(second.outcome(), DataFolderLock::Outcome::InUse);
  EXPECT_EQ(second.holder(), static_cast<long>(first.pid()));
}

TEST(DataFolderLock, AWaitingProcessGetsTheFolderWhenTheHolderEnds) {
  TempFolder dir;
  const auto started = std::chrono::steady_clock::now();
  LockHolder first(dir.path(), std::chrono::milliseconds(300));
  ASSERT_TRUE(first.held());
  DataFolderLock second(dir.path(), /*wait=*/true);
  EXPECT_EQ(second.outcome(), DataFolderLock::Outcome::Held);
  // The clock was started before the fork, so it covers the child's whole 300 ms hold; the limit
  // of 250 leaves 50 ms of slack.
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(250)) << "it did not wait";
}

TEST(DataFolderLock, TheLockGoesWithItsHolder) {
  TempFolder dir;
  { DataFolderLock first(dir.path()); ASSERT_EQ(first.outcome(), DataFolderLock::Outcome::Held); }
  // The inner block has already destroyed the first lock, so the same process can take the folder
  // again.
  DataFolderLock again(dir.path());
  EXPECT_EQ(again.outcome(), DataFolderLock::Outcome::Held);
}

TEST(DataFolderLock, AFolderWhereNoLockFileCanBeMadeRunsUnlocked) {
  TempFolder dir;
  const std::filesystem::path missing = dir / "gone";  // no such folder: the lock file cannot be made
  DataFolderLock lock(missing);
  EXPECT_EQ(lock.outcome(), DataFolderLock::Outcome::Unlocked);
  EXPECT_FALSE(lock.reason().empty());
}

}  // namespace
}  // namespace hs::test
