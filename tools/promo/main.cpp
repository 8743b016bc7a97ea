// hoverstunt-promo: runs the promotion server until it is stopped (SIGINT, SIGTERM).
//
//   hoverstunt-promo --creatives content/promo/creatives --tokens tokens.txt
//                    [--listen 127.0.0.1:8765] [--port-file FILE] [--log FILE]
//                    [--delay MS] [--status CODE] [--body malformed|truncated|oversized] [--drip MS]
//
// Tokens are read from a file (one a line), never from the command line, where every user of
// the machine could read them.

#include "promo_server.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Set by the signal handler and polled by main's wait loop; the handler does no more because very
// little is allowed inside one.
std::atomic<bool> stopRequested{false};

void onSignal(int) { stopRequested = true; }

// Returns the exit code for bad arguments, so main can write "return usage(...)"; failures while
// starting or running give 1 instead.
int usage(const std::string& problem) {
  std::fprintf(stderr,
               "hoverstunt-promo: %s\n"
               "usage: hoverstunt-promo --creatives DIR [--tokens FILE] [--listen HOST:PORT] [--port-file FILE]\n"
               "         [--log FILE] [--delay MS] [--status CODE] [--body malformed|truncated|oversized] [--drip MS]\n",
               problem.c_str());
  return 2;
}

// Accepts text only if stoi consumes all of it: "80x" stops after 2 of 3 characters and is
// refused. Text that is not a number, or overflows int, throws and ends up as nullopt too.
std::optional<int> number(const std::string& text, int low, int high) {
  try {
    std::size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used == text.size() && value >= low && value <= high) return value;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace hs::promo;
  ServerOptions options;
  options.port = 8765;
  std::optional<std::string> tokensFile, portFile, logFile;
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Options come strictly in pairs, so this check precedes the name check, and the next argument
    // is taken as the value even if it starts with "--".
    if (i + 1 >= args.size()) return usage(flag + " needs a value");
    const std::string& value = args[++i];
    if (flag == "--creatives") {
      options.creatives = value;
    } else if (flag == "--tokens") {
      tokensFile = value;
    } else if (flag == "--listen") {
      // The last colon splits host from port, so "[::1]:8765" gives host "[::1]" and port 8765. No
      // colon, an empty host or a bad port is refused; port 0 is allowed.
      const std::size_t colon = value.rfind(':');
      const std::optional<int> port = colon == std::string::npos ? std::nullopt : number(value.substr(colon + 1), 0, 65535);
      if (!port || colon == 0) return usage("--listen takes HOST:PORT");
      options.host = value.substr(0, colon);
      options.port = *port;
    } else if (flag == "--port-file") {
      portFile = value;
    } else if (flag == "--log") {
      logFile = value;
    } else if (flag == "--delay" || flag == "--drip") {
      // The upper limit is ten minutes.
      const std::optional<int> ms = number(value, 0, 600000);
      if (!ms) return usage(flag + " takes milliseconds");
      (flag == "--delay" ? options.faults.delay : options.faults.drip) = std::chrono::milliseconds(*ms);
    } else if (flag == "--status") {
      const std::optional<int> status = number(value, 100, 599);
      if (!status) return usage("--status takes an HTTP status");
      options.faults.status = *status;
    } else if (flag == "--body") {
      if (value == "malformed") options.faults.body = BodyFault::Malformed;
      else if (value == "truncated") options.faults.body = BodyFault::Truncated;
      else if (value == "oversized") options.faults.body = BodyFault::Oversized;
      else return usage("--body takes malformed, truncated or oversized");
    } else {
      return usage("unknown option " + flag);
    }
  }
  // Checked after the loop, so the options can come in any order.
  if (options.creatives.empty()) return usage("--creatives is required");

  // Declared outside the try block because the log callback holds a reference to the stream: the
  // server is destroyed first, and the stream outlives it.
  std::ofstream logStream;
  if (logFile) {
    logStream.open(*logFile, std::ios::app);
    if (!logStream) return usage("cannot write the log " + *logFile);
  }
  std::ostream& log = logFile ? static_cast<std::ostream&>(logStream) : std::cout;
  // Flushed after each line, so the log can be followed live and keeps its last lines if the
  // process is killed.
  options.log = [&log](std::string_view line) { log << line << '\n' << std::flush; };

  try {
    if (tokensFile) options.tokens = readTokens(*tokensFile);
    // Only a warning: the server still starts without tokens.
    if (options.tokens.empty()) std::fprintf(stderr, "hoverstunt-promo: no tokens: every list request gets 401\n");
    PromoServer server(options);
    // Written once the server is constructed, with the port the server reports rather than the one
    // requested, so a script can wait for this file and read the port from it.
    if (portFile) {
      std::ofstream out(*portFile);
      out << server.port() << '\n';
    }
    std::fprintf(stderr, "hoverstunt-promo: listening on %s\n", server.origin().c_str());
    // Until these are installed a signal ends the process by its default action. Afterwards it
    // sets the flag, the loop notices within about 50 ms, and leaving the try block destroys the
    // server before main returns 0.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hoverstunt-promo: %s\n", e.what());
    return 1;
  }
  return 0;
}
