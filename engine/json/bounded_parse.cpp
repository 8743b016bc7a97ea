#include "engine/json/bounded_parse.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <new>
#include <utility>

namespace hs::json {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kUsualMembers = 8;

struct TooDeep {};
struct Malformed {
  std::size_t at;  // offset of the fault in the text
  const char* what;
};

// Reads the grammar of RFC 8259 into the library's value type, giving what the library's own
// parser gives (number kinds, repeated keys, UTF-8 checks, a leading byte-order mark). The
// library's lexer keeps a copy of every character it reads, for its messages; a level file is
// read at each start, and this reader takes a fraction of the time.
class Reader {
 public:
  Reader(std::string_view text, int maxNesting)
      : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), maxNesting_(maxNesting) {}

  Json document() {
    if (end_ - p_ >= 3 && std::string_view(p_, 3) == "\xEF\xBB\xBF") p_ += 3;
    Json value;
    skipSpace();
    readValue(value, 0);
    skipSpace();
    // The library ends its input at a NUL byte, and a file cut short by a crash can end in
    // NULs: the text stops there.
    if (p_ != end_ && *p_ != '\0') fail("text after the value");
    return value;
  }

  // Line and column of a fault, counted as an editor shows them.
  std::string place(std::size_t at) const {
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at; ++i)
      if (begin_[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
  }

 private:
  [[noreturn]] void fail(const char* what) const { throw Malformed{std::size_t(p_ - begin_), what}; }

  void skipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  void expect(char c, const char* what) {
    if (p_ == end_ || *p_ != c) fail(what);
    ++p_;
  }

  // `depth` counts the containers around the value: the root is at 0.
  void readValue(Json& out, int depth) {
    if (p_ == end_) fail("unexpected end of the text");
    switch (*p_) {
      case '{': return readObject(out, depth);
      case '[': return readArray(out, depth);
      case '"': out = readString(); return;
      case 't': return readWord("true", out, true);
      case 'f': return readWord("false", out, false);
      case 'n': return readWord("null", out, nullptr);
      default:
        if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) return readNumber(out);
        fail("expected a value");
    }
  }

  template <class V> void readWord(std::string_view word, Json& out, V value) {
    if (std::size_t(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) fail("expected a value");
    p_ += word.size();
    out = value;
  }

  void readObject(Json& out, int depth) {
    if (depth >= maxNesting_) throw TooDeep{};
    ++p_;
    out = Json::object();
    // Content objects hold a handful of members: room for them at once, not grown one by one.
    out.get_ref<Json::object_t&>().reserve(kUsualMembers);
    skipSpace();
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      return;
    }
    for (;;) {
      if (p_ == end_ || *p_ != '"') fail("expected a member name in quotes");
      std::string key = readString();
      skipSpace();
      expect(':', "expected ':' after the member name");
      skipSpace();
      // A repeated key keeps its first place and takes the last value, as the library does.
      readValue(out[std::move(key)], depth + 1);
      skipSpace();
      if (p_ != end_ && *p_ == ',') {
        ++p_;
        skipSpace();
        continue;
      }
      expect('}', "expected ',' or '}' in an object");
      return;
    }
  }

  void readArray(Json& out, int depth) {
    if (depth >= maxNesting_) throw TooDeep{};
    ++p_;
    out = Json::array();
    skipSpace();
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      return;
    }
    for (;;) {
      readValue(out.emplace_back(), depth + 1);
      skipSpace();
      if (p_ != end_ && *p_ == ',') {
        ++p_;
        skipSpace();
        continue;
      }
      expect(']', "expected ',' or ']' in an array");
      return;
    }
  }

  std::string readString() {
    ++p_;  // the opening quote
    std::string s;
    for (;;) {
      const char* run = p_;
      while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20 &&
             static_cast<unsigned char>(*p_) < 0x80)
        ++p_;
      s.append(run, p_);
      if (p_ == end_) fail("unterminated string");
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        return s;
      }
      if (c == '\\') readEscape(s);
      else if (c < 0x20) fail("control character in a string");
      else readMultibyte(s);
    }
  }

  void readEscape(std::string& s) {
    ++p_;
    if (p_ == end_) fail("unterminated string");
    const char c = *p_++;
    switch (c) {
      case '"': s += '"'; return;
      case '\\': s += '\\'; return;
      case '/': s += '/'; return;
      case 'b': s += '\b'; return;
      case 'f': s += '\f'; return;
      case 'n': s += '\n'; return;
      case 'r': s += '\r'; return;
      case 't': s += '\t'; return;
      case 'u': break;
      default: --p_; fail("unknown escape in a string");
    }
    char32_t code = readHex4();
    if (code >= 0xDC00 && code <= 0xDFFF) fail("a low surrogate without a high one");
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') fail("a high surrogate without a low one");
      p_ += 2;
      const char32_t low = readHex4();
      if (low < 0xDC00 || low > 0xDFFF) fail("a high surrogate without a low one");
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    appendUtf8(s, code);
  }

  char32_t readHex4() {
    if (end_ - p_ < 4) fail("expected four hex digits after \\u");
    char32_t code = 0;
    for (int i = 0; i < 4; ++i, ++p_) {
      const char h = *p_;
      const int digit = h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
      if (digit < 0) fail("expected four hex digits after \\u");
      code = code * 16 + char32_t(digit);
    }
    return code;
  }

  static void appendUtf8(std::string& s, char32_t c) {
    if (c < 0x80) {
      s += char(c);
    } else if (c < 0x800) {
      s += char(0xC0 | (c >> 6));
      s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      s += char(0xE0 | (c >> 12));
      s += char(0x80 | ((c >> 6) & 0x3F));
      s += char(0x80 | (c & 0x3F));
    } else {
      s += char(0xF0 | (c >> 18));
      s += char(0x80 | ((c >> 12) & 0x3F));
      s += char(0x80 | ((c >> 6) & 0x3F));
      s += char(0x80 | (c & 0x3F));
    }
  }

  // Well-formed UTF-8 only (RFC 3629): no overlong forms, surrogates or code points past U+10FFFF.
  void readMultibyte(std::string& s) {
    const auto lead = static_cast<unsigned char>(*p_);
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      fail("invalid UTF-8 in a string");
    }
    if (end_ - p_ < length) fail("invalid UTF-8 in a string");
    for (int i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(p_[i]);
      if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) fail("invalid UTF-8 in a string");
    }
    s.append(p_, std::size_t(length));
    p_ += length;
  }

  // Integers are kept as integers while they fit, as the library keeps them: unsigned when
  // not negative, signed when negative; anything else is a double.
  void readNumber(Json& out) {
    const char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_ || *p_ < '0' || *p_ > '9') fail("expected a digit");
    if (*p_ == '0') ++p_;
    else skipDigits();
    bool integer = true;
    if (p_ != end_ && *p_ == '.') {
      integer = false;
      ++p_;
      if (p_ == end_ || *p_ < '0' || *p_ > '9') fail("expected a digit after the decimal point");
      skipDigits();
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      integer = false;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || *p_ < '0' || *p_ > '9') fail("expected a digit in the exponent");
      skipDigits();
    }
    if (integer) {
      if (negative) {
        std::int64_t v = 0;
        if (std::from_chars(start, p_, v).ec == std::errc()) {
          out = v;
          return;
        }
      } else {
        std::uint64_t v = 0;
        if (std::from_chars(start, p_, v).ec == std::errc()) {
          out = v;
          return;
        }
      }
    }
    double v = 0.0;
    if (std::from_chars(start, p_, v).ec == std::errc::result_out_of_range) {
      v = std::strtod(std::string(start, p_).c_str(), nullptr);  // a tiny value as strtod rounds it, or infinity
      if (!std::isfinite(v)) fail("a number too large for a double");
    }
    out = v;
  }

  void skipDigits() {
    while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
  }

  const char* begin_;
  const char* p_;
  const char* end_;
  const int maxNesting_;
};

}  // namespace

Parsed parseBounded(std::string_view text, int maxNesting) {
  Parsed out;
  Reader reader(text, maxNesting);
  try {
    out.value = reader.document();
  } catch (const TooDeep&) {
    out.error = "nested deeper than " + std::to_string(maxNesting) + " levels";
  } catch (const Malformed& m) {
    out.error = "not valid JSON: " + reader.place(m.at) + ": " + m.what;
  } catch (const std::bad_alloc&) {
    out.error = "too large to read";
  }
  return out;
}

}  // namespace hs::json
