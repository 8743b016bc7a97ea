#pragma once
// How much freed memory the process keeps for reuse rather than handing back to the system.

namespace hs {

// The software rasteriser fills tens of megabytes of bins every frame and frees them when the
// frame is done. By default the C library gives freed memory at the top of the heap back to
// the system at once, so the next frame faults every page of it in again: about a quarter of
// the drawing thread's time with a few thousand props in view. Keeping up to this much free
// holds the frame's peak, which it reaches anyway, and no more.
void keepFreedHeapForFrames();

}  // namespace hs
