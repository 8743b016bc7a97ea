#pragma once
// How much freed memory the process keeps for reuse rather than handing back to the system,
// and how many heaps its threads share.

namespace hs {

// The software rasteriser fills tens of megabytes of bins every frame and frees them when the
// frame is done. By default the C library gives freed memory at the top of the heap back to
// the system at once, so the next frame faults every page of it in again: about a quarter of
// the drawing thread's time with a few thousand props in view. Keeping up to this much free
// holds the frame's peak, which it reaches anyway, and no more.
void keepFreedHeapForFrames();

// By default every thread that allocates gets a heap of its own, up to eight per core, and
// since freed memory is kept (above), the heaps of the threads that read a level's pictures
// and models ahead keep what those threads freed: some 3 MB while a level renders. Two heaps,
// the main thread's and one for all the others, hold the same work. The C library hands out
// heaps as threads first allocate, so this is for the start of main, before any thread.
void shareHeapsAmongThreads();

}  // namespace hs
