/*
 * Lets one game at a time hold a data folder, through flock on a file inside it. The lock belongs
 * to the open descriptor, so it lasts as long as this object, and the file staying on disk means
 * nothing by itself. The process id written in the file only tells a second game who holds the
 * lock.
 */
#include "engine/storage/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string_view>
#include <system_error>

#include "engine/log/log.h"

namespace hs::storage {
namespace {

std::string reasonOf(int error) { return std::error_code(error, std::generic_category()).message(); }

// Accepts nothing but a positive number with trailing newlines or spaces: "4321\n" gives 4321,
// while "12x", "0" or an empty file gives no holder.
std::optional<long> readHolder(int fd) {
  char text[32] = {};
  ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return std::nullopt;
  std::string_view digits(text, static_cast<std::size_t>(n));
  while (!digits.empty() && (digits.back() == '\n' || digits.back() == ' ')) digits.remove_suffix(1);
  long pid = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (ec != std::errc() || end != digits.data() + digits.size() || pid <= 0) return std::nullopt;
  return pid;
}

// The file is emptied first, or writing 12 over 98765 would leave old digits behind.
void writeHolder(int fd) {
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Only a courtesy for the next game's message: a failure here changes nothing.
  if (::ftruncate(fd, 0) != 0) return;
  [[maybe_unused]] ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
}

// A signal can interrupt flock, so it is tried again. On failure errno is left for the caller to
// read.
bool lockInterruptibly(int fd, int operation) {
  while (::flock(fd, operation) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder, bool wait) {
  const std::filesystem::path file = folder / kFileName;
  // O_CLOEXEC keeps the descriptor out of programs started with exec, where a copy would hold the
  // lock past this object's end.
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd_ < 0) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);  // read-only folder
  if (fd_ < 0) {
    reason_ = reasonOf(errno);
    log::warn("storage: cannot lock the data folder '{}' ({}: {}); running without the lock",
              folder.string(), file.string(), reason_);
    return;
  }
  // The first try never blocks, so the wait can be logged before the blocking call.
  if (lockInterruptibly(fd_, LOCK_EX | LOCK_NB)) {
    outcome_ = Outcome::Held;
  } else if (errno == EWOULDBLOCK && wait) {
    log::info("storage: waiting for the other game on the data folder '{}' to end", folder.string());
    if (lockInterruptibly(fd_, LOCK_EX)) outcome_ = Outcome::Held;
  } else if (errno == EWOULDBLOCK) {
    outcome_ = Outcome::InUse;
    holder_ = readHolder(fd_);
    return;
  }
  if (outcome_ != Outcome::Held) {
    reason_ = reasonOf(errno);
    log::warn("storage: cannot lock the data folder '{}': {}; running without the lock", folder.string(), reason_);
    return;
  }
  // On a descriptor opened read-only this writes nothing, yet the lock is held all the same.
  writeHolder(fd_);
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
}

}  // namespace hs::storage
