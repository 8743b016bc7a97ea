#include "app/stop_signals.h"

#include "engine/storage/save_writer.h"

#include <csignal>
#include <cstdlib>
#include <pthread.h>
#include <thread>

namespace hs::app {

void catchStopSignals() {
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  // Every thread made from now on inherits the block, so only sigwait below sees them.
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  std::thread([stop] {
    int signal = 0;
    if (sigwait(&stop, &signal) != 0) return;
    storage::flushSaves();
    std::_Exit(128 + signal);
  }).detach();
}

}  // namespace hs::app
