/*
 * Passes each line that reaches the current level to stderr, if enabled, and then to the attached
 * sinks in the order they were added. One shared state holds the level, the stderr switch and the
 * sinks. Its mutex stays locked while sinks run, so a sink must not log, change settings or add or
 * remove sinks itself.
 */
#include "engine/log/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace hs::log {
namespace {

struct State {
  std::mutex mutex;
  Level level = Level::Info;
  bool toStderr = true;
  int nextToken = 1;
  std::vector<std::pair<int, Sink>> sinks;
};

// Built on first use, so logging also works from static initialisers in other files.
State& state() {
  static State s;
  return s;
}

}  // namespace

void setLevel(Level l) { std::lock_guard g(state().mutex); state().level = l; }
Level level() { return state().level; }
void setStderrEnabled(bool on) { std::lock_guard g(state().mutex); state().toStderr = on; }

std::string_view levelName(Level l) {
  switch (l) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warn: return "warn";
    case Level::Error: return "error";
    case Level::Off: return "off";
  }
  return "?";
}

void write(Level l, std::string_view message) {
  // Lines may come from service threads (ads, analytics), so the sinks are serialised.
  std::lock_guard g(state().mutex);
  if (l < state().level) return;
  if (state().toStderr) {
    std::fprintf(stderr, "[%.*s] %.*s\n", int(levelName(l).size()), levelName(l).data(),
                 int(message.size()), message.data());
  }
  for (auto& [token, sink] : state().sinks) sink(l, message);
}

int addSink(Sink sink) {
  std::lock_guard g(state().mutex);
  int token = state().nextToken++;
  state().sinks.emplace_back(token, std::move(sink));
  return token;
}

void removeSink(int token) {
  std::lock_guard g(state().mutex);
  std::erase_if(state().sinks, [&](auto& s) { return s.first == token; });
}

Capture::Capture()
    : token_(addSink([this](Level l, std::string_view m) { lines_.emplace_back(l, std::string(m)); })) {}

// Removal takes the same mutex as write, so it waits for a line being delivered on another thread;
// after it, nothing can append to lines_ while it is destroyed.
Capture::~Capture() { removeSink(token_); }

bool Capture::contains(Level l, std::string_view fragment) const {
  for (auto& [lv, text] : lines_)
    if (lv == l && text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace hs::log
