#pragma once
// A fault in the game's content (a file, a field, a reference): it names the file and the
// place, and ends the run with a message rather than playing on with a broken scene.

#include <stdexcept>

namespace hs {

class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace hs
