#pragma once
// The Linux memory report ("/proc/meminfo"), read afresh at each question, since what is
// available changes. Lines look like "MemAvailable:   23791536 kB".
//
// A report that cannot be read, or that lacks the line or holds something other than a number
// of kB on it, gives nullopt: unknown. That is logged (warning), and callers treat unknown as
// enough memory, so a machine without the report is not taken for a small one.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace hs::device {

class MemInfo {
 public:
  static constexpr std::string_view kSystemReport = "/proc/meminfo";

  explicit MemInfo(std::filesystem::path report = std::filesystem::path(kSystemReport))
      : report_(std::move(report)) {}

  // The value of the line named `field` ("MemTotal", "MemAvailable"), in kB.
  std::optional<std::int64_t> kilobytes(std::string_view field) const;
  // In whole MB (1024 kB), rounded down.
  std::optional<int> totalMegabytes() const { return megabytes("MemTotal"); }
  std::optional<int> availableMegabytes() const { return megabytes("MemAvailable"); }

 private:
  std::optional<int> megabytes(std::string_view field) const;

  std::filesystem::path report_;
};

}  // namespace hs::device
