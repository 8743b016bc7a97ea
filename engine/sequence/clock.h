#pragma once
// The moment sequences are ticked at, as the World hands it over.

#include <cstdint>

namespace hs {

struct Clock {
  double gameTime = 0.0;
  double realTime = 0.0;
  std::uint64_t frame = 0;
};

// Sequences are ticked twice a frame: after update, and once the frame has been rendered.
enum class SequencePhase { Frame, EndOfFrame };

}  // namespace hs
