#pragma once
// Test helpers for files: a fresh temporary folder removed with its contents at the end, and
// plain reads and writes that bypass the code under test.

#include <filesystem>
#include <string>

namespace hs::test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

void writePlain(const std::filesystem::path& file, const std::string& contents);
std::string readPlain(const std::filesystem::path& file);  // "<missing>" when it cannot be read

}  // namespace hs::test
