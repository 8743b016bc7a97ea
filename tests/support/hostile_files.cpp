/*
 * Builds bracket-nested text and FIFOs, and runs an operation on its own thread so that a blocked
 * read can be detected and released.
 */
#include "support/hostile_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace hs::test {

std::string deeplyNested(int depth, const std::string& prefix, const std::string& suffix) {
  return prefix + std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']') +
         suffix;
}

void makeFifo(const std::filesystem::path& path) {
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
}

bool returnsWithoutBlockingOn(const std::filesystem::path& fifo, const std::function<void()>& operation) {
  std::packaged_task<void()> task(operation);
  std::future<void> done = task.get_future();
  std::thread runner(std::move(task));
  bool returned = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  // Without a reader the non-blocking open fails at once instead of hanging this thread too. It is
  // tried again every 50 ms, since the operation may not have reached its open yet, or may open
  // the FIFO again.
  while (!returned && done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) ::close(writer);
  }
  runner.join();
  return returned;
}

}  // namespace hs::test
