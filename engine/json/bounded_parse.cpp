#include "engine/json/bounded_parse.h"

#include <new>
#include <utility>
#include <vector>

namespace hs::json {
namespace {

using Json = nlohmann::ordered_json;

struct TooDeep {};

// The parser's message quotes the token it stopped in, which may be a whole unterminated
// string of the file: keep the message to a line.
std::string clipped(std::string message) {
  constexpr std::size_t kMaxMessage = 160;
  if (message.size() > kMaxMessage) message = message.substr(0, kMaxMessage - 3) + "...";
  return message;
}

// Builds the value from the parser's events, refusing a container that opens too deep. The
// parser's own tree builder with a filter callback asks the callback about every value and
// copies every string; a level file is read at each start, so this one moves them instead.
class BoundedBuilder {
 public:
  BoundedBuilder(Json& root, int maxNesting) : root_(root), maxNesting_(maxNesting) {}

  bool null() { add(nullptr); return true; }
  bool boolean(bool v) { add(v); return true; }
  bool number_integer(Json::number_integer_t v) { add(v); return true; }
  bool number_unsigned(Json::number_unsigned_t v) { add(v); return true; }
  bool number_float(Json::number_float_t v, const std::string&) { add(v); return true; }
  bool string(std::string& v) { add(std::move(v)); return true; }
  bool binary(Json::binary_t& v) { add(Json::binary(std::move(v))); return true; }

  bool start_object(std::size_t) { return open(Json::value_t::object); }
  bool start_array(std::size_t) { return open(Json::value_t::array); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  // A repeated key keeps its first place and takes the last value, as the parser's tree does.
  bool key(std::string& name) {
    member_ = &(*open_.back())[std::move(name)];
    return true;
  }

  [[noreturn]] bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    throw e;
  }

 private:
  template <class V> Json& add(V&& value) {
    Json& at = open_.empty() ? root_ : open_.back()->is_array() ? open_.back()->emplace_back() : *member_;
    at = Json(std::forward<V>(value));
    return at;
  }

  // The depth counted is that of the container's parent: the root opens at 0.
  bool open(Json::value_t kind) {
    if (int(open_.size()) >= maxNesting_) throw TooDeep{};
    open_.push_back(&add(kind));
    return true;
  }

  bool close() {
    open_.pop_back();
    return true;
  }

  Json& root_;
  const int maxNesting_;
  std::vector<Json*> open_;  // the containers being filled, innermost last
  Json* member_ = nullptr;   // where the object's next value goes, after its key
};

}  // namespace

Parsed parseBounded(std::string_view text, int maxNesting) {
  Parsed out;
  try {
    Json value;
    BoundedBuilder builder(value, maxNesting);
    Json::sax_parse(text, &builder);
    out.value = std::move(value);
  } catch (const TooDeep&) {
    out.error = "nested deeper than " + std::to_string(maxNesting) + " levels";
  } catch (const Json::exception& e) {
    out.error = clipped(std::string("not valid JSON: ") + e.what());
  } catch (const std::bad_alloc&) {
    out.error = "too large to read";
  }
  return out;
}

}  // namespace hs::json
