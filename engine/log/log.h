#pragma once
// One small logging facility for the whole game: levelled lines to stderr, plus sinks that
// tests and tools can attach to read what was logged.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hs::log {

enum class Level { Debug, Info, Warn, Error, Off };

using Sink = std::function<void(Level, std::string_view)>;

void setLevel(Level level);       // lines below this level are dropped
Level level();
std::string_view levelName(Level level);
void write(Level level, std::string_view message);

int addSink(Sink sink);           // returns a token for removeSink
void removeSink(int token);
void setStderrEnabled(bool on);   // the default stderr output (on unless switched off)

template <class... A> void debug(fmt::format_string<A...> f, A&&... a) {
  if (level() <= Level::Debug) write(Level::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void info(fmt::format_string<A...> f, A&&... a) {
  if (level() <= Level::Info) write(Level::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void warn(fmt::format_string<A...> f, A&&... a) {
  if (level() <= Level::Warn) write(Level::Warn, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void error(fmt::format_string<A...> f, A&&... a) {
  if (level() <= Level::Error) write(Level::Error, fmt::format(f, std::forward<A>(a)...));
}

// Collects every line logged while it lives; tests use it to check that a fault was reported.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  bool contains(Level level, std::string_view fragment) const;
  const std::vector<std::pair<Level, std::string>>& lines() const { return lines_; }

 private:
  int token_;
  std::vector<std::pair<Level, std::string>> lines_;
};

}  // namespace hs::log
