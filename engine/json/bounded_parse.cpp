#include "engine/json/bounded_parse.h"

#include <new>

namespace hs::json {
namespace {

struct TooDeep {};

// The parser's message quotes the token it stopped in, which may be a whole unterminated
// string of the file: keep the message to a line.
std::string clipped(std::string message) {
  constexpr std::size_t kMaxMessage = 160;
  if (message.size() > kMaxMessage) message = message.substr(0, kMaxMessage - 3) + "...";
  return message;
}

}  // namespace

Parsed parseBounded(std::string_view text, int maxNesting) {
  using Json = nlohmann::ordered_json;
  // The callback sees the depth of each value as it opens; the parser itself does not recurse,
  // so refusing here keeps every later recursive walk of the value within the limit.
  auto limit = [maxNesting](int depth, Json::parse_event_t event, Json&) {
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= maxNesting)
      throw TooDeep{};
    return true;
  };
  Parsed out;
  try {
    out.value = Json::parse(text, limit);
  } catch (const TooDeep&) {
    out.error = "nested deeper than " + std::to_string(maxNesting) + " levels";
  } catch (const Json::parse_error& e) {
    out.error = clipped(std::string("not valid JSON: ") + e.what());
  } catch (const Json::exception& e) {
    out.error = clipped(std::string("not valid JSON: ") + e.what());
  } catch (const std::bad_alloc&) {
    out.error = "too large to read";
  }
  return out;
}

}  // namespace hs::json
