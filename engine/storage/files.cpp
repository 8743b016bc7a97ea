#include "engine/storage/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "engine/log/log.h"

namespace hs::storage {
namespace fs = std::filesystem;

namespace {

// strerror() is not thread-safe; the generic category's message is.
std::string reason(int error) { return std::error_code(error, std::generic_category()).message(); }

fs::path folderOf(const fs::path& file) {
  fs::path folder = file.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

// Closes the descriptor on every path out of a scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { if (fd_ >= 0) ::close(fd_); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and reports close()'s result. EINTR still closes the descriptor on Linux and,
  // after a successful fsync, loses nothing, so it is not a failure.
  bool close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 || errno == EINTR;
  }

 private:
  int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, std::min<std::size_t>(left, SSIZE_MAX));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {  // not expected for a regular file; do not spin on it
      errno = EIO;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool syncDescriptor(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

std::atomic<unsigned long> tempCounter{0};

std::string tempNameFor(const fs::path& target) {
  return target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
         std::to_string(tempCounter.fetch_add(1, std::memory_order_relaxed));
}

// Parses "<digits>" exactly; false when anything else is there.
template <class T> bool parseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// The process id in a temporary file's name, or -1 when `name` is not one for `target`.
long tempFileOwner(const fs::path& target, std::string_view name) {
  const std::string prefix = target.filename().string() + ".tmp-";
  if (target.filename().empty() || !name.starts_with(prefix)) return -1;
  std::string_view rest = name.substr(prefix.size());
  std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos) return -1;
  long pid = 0;
  unsigned long counter = 0;
  if (!parseNumber(rest.substr(0, dash), pid) || !parseNumber(rest.substr(dash + 1), counter))
    return -1;
  return pid > 0 ? pid : -1;
}

}  // namespace

FileText readFileText(const fs::path& file, std::size_t maxBytes) {
  FileText out;
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer, for ever.
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) {
    const int code = errno;
    struct stat st {};
    out.missing = code == ENOENT || code == ENOTDIR;  // ENOTDIR: a file where a folder of the path should be
    out.notRegular = !out.missing && ::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
    out.reason = out.notRegular ? "not a regular file" : reason(code);
    return out;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    out.reason = reason(errno);
    return out;
  }
  if (!S_ISREG(st.st_mode)) {
    out.notRegular = true;
    out.reason = "not a regular file";
    return out;
  }
  auto tooLarge = [&] {
    out.tooLarge = true;
    out.reason = "larger than " + std::to_string(maxBytes) + " bytes";
    return out;
  };
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge();
  std::string contents;
  contents.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      out.reason = reason(errno);
      return out;
    }
    if (n == 0) break;
    contents.append(buffer, static_cast<std::size_t>(n));
    if (contents.size() > maxBytes) return tooLarge();  // grew while being read
  }
  out.text = std::move(contents);
  return out;
}

std::optional<std::string> readFile(const fs::path& file) { return readFileText(file).text; }

bool writeFileAtomic(const fs::path& file, std::string_view contents, std::string* error) {
  auto failWith = [&](const std::string& why) {
    if (error) *error = why;
    else log::warn("storage: cannot write '{}': {}", file.string(), why);
    return false;
  };
  if (file.filename().empty()) return failWith("not a file path");
  const fs::path folder = folderOf(file);

  // The temporary name is unique within this process; O_EXCL guards against a leftover of an
  // earlier process that had the same id.
  fs::path temp;
  int raw = -1;
  for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
    temp = folder / tempNameFor(file);
    raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (raw < 0 && errno != EEXIST && errno != EINTR) break;
  }
  if (raw < 0) {
    const int code = errno;
    return failWith("cannot create temporary file '" + temp.string() + "': " + reason(code));
  }
  Descriptor fd(raw);

  auto fail = [&](std::string_view step) {
    const int code = errno;
    if (fd.get() >= 0) fd.close();
    ::unlink(temp.c_str());
    return failWith(std::string(step) + " failed: " + reason(code));
  };

  // Keep the permission bits of the file being replaced (a player may have restricted them).
  struct stat old {};
  if (::stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd.get(), old.st_mode & 07777);

  if (!writeAll(fd.get(), contents)) return fail("write");
  if (!syncDescriptor(fd.get())) return fail("fsync");
  if (!fd.close()) return fail("close");
  if (::rename(temp.c_str(), file.c_str()) != 0) return fail("rename");

  // Make the rename itself durable. The new contents are already in place, so a failure here
  // is reported but does not make the write a failure. EINVAL means the file system does not
  // sync folders at all; there is nothing to report then.
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0 || !syncDescriptor(dir.get())) {
    const int code = errno;
    if (code != EINVAL)
      log::warn("storage: wrote '{}' but could not fsync its folder '{}': {}", file.string(),
                folder.string(), reason(code));
  }
  return true;
}

bool isTempFileFor(const fs::path& target, std::string_view name) {
  return tempFileOwner(target, name) > 0;
}

std::size_t removeLeftoverTempFiles(const fs::path& target) {
  std::size_t removed = 0;
  std::error_code ec;
  fs::directory_iterator it(folderOf(target), ec);
  if (ec) return 0;
  for (const fs::directory_entry& entry : it) {
    const std::string name = entry.path().filename().string();
    long pid = tempFileOwner(target, name);
    if (pid <= 0) continue;
    // Our own files may be in flight on another thread; a running process's likewise.
    if (pid == static_cast<long>(::getpid())) continue;
    if (pid <= INT_MAX && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) continue;
    if (::unlink(entry.path().c_str()) == 0) {
      ++removed;
      log::debug("storage: removed leftover temporary file '{}'", entry.path().string());
    }
  }
  return removed;
}

fs::path keepDamagedFile(const fs::path& file) {
  const fs::path folder = folderOf(file);
  const std::string base = file.filename().string() + ".damaged";
  for (int n = 1; n <= 10000; ++n) {
    fs::path kept = folder / (n == 1 ? base : base + "-" + std::to_string(n));
    int result = ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE);
    if (result != 0 && errno == EINVAL) {
      // The file system cannot rename without replacing: check first (racy, but only against
      // another process keeping a damaged copy of the same file at the same moment).
      struct stat st {};
      if (::lstat(kept.c_str(), &st) == 0) continue;
      result = ::rename(file.c_str(), kept.c_str());
    }
    if (result == 0) {
      log::warn("storage: kept damaged file '{}' as '{}'", file.string(), kept.string());
      return kept;
    }
    if (errno == EEXIST) continue;
    int error = errno;
    log::error("storage: cannot keep damaged file '{}' aside as '{}': {}", file.string(),
               kept.string(), reason(error));
    return {};
  }
  log::error("storage: cannot keep damaged file '{}' aside: too many kept copies", file.string());
  return {};
}

}  // namespace hs::storage
