/*
 * Makes a uniquely named folder that is removed with its owner, and reads and writes whole files
 * byte for byte.
 */
#include "support/temp_folder.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>

namespace hs::test {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "hoverstunt-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so the string holds the real path afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // With an error code a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void writePlain(const std::filesystem::path& file, const std::string& contents) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << contents;
}

std::string readPlain(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "<missing>";
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace hs::test
