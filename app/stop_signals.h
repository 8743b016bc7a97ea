#pragma once
// SIGINT and SIGTERM end the game only once its queued saves are on disk.

namespace hs::app {

// Call first in main, before any thread starts: the signals are then taken by a thread of
// their own, which flushes the save writer and ends the process with 128 + the signal.
void catchStopSignals();

}  // namespace hs::app
