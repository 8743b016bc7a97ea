#pragma once
// One game at a time per data folder. Every change to a save is a read-modify-write of its
// whole file, so two games on one folder would silently lose each other's coins; the first
// game holds an advisory lock (flock) on "<folder>/hoverstunt.lock" for its whole run and a
// second one is told so.

#include <filesystem>
#include <optional>
#include <string>

namespace hs::storage {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "hoverstunt.lock";

  enum class Outcome {
    Held,      // this process holds the lock
    InUse,     // another process holds it (only without waiting)
    Unlocked,  // the lock file cannot be made (a read-only folder): the run goes on without it
  };

  // Takes the lock on `folder`; with `wait`, blocks until the holder lets go instead of
  // returning InUse. The lock file keeps the holder's process id, for the message of the next.
  explicit DataFolderLock(const std::filesystem::path& folder, bool wait = false);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  Outcome outcome() const { return outcome_; }
  // When InUse: the holder's process id as its lock file gives it, if it does.
  std::optional<long> holder() const { return holder_; }
  // When Unlocked: why, in the system's words.
  const std::string& reason() const { return reason_; }

 private:
  int fd_ = -1;
  Outcome outcome_ = Outcome::Unlocked;
  std::optional<long> holder_;
  std::string reason_;
};

}  // namespace hs::storage
