#include "doc/json/reader.hpp"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "color/hex_digit.hpp"
#include "doc/unicode_text.hpp"

namespace tessary::json {

namespace {

using Json = nlohmann::json;

// Builds the value tree from the parser's events.
class TreeBuilder {
 public:
  explicit TreeBuilder(bool reject_duplicates) : reject_duplicates_(reject_duplicates) {}

  bool value(Json v) {
    place(std::move(v));
    return true;
  }
  bool begin(Json container) {
    Json* slot = place(std::move(container));
    stack_.push_back(slot);
    return true;
  }
  bool end() {
    stack_.pop_back();
    return true;
  }
  bool key(std::string k) {
    if (stack_.back()->contains(k) && reject_duplicates_) {
      error_ = duplicate_field(k).message;
      return false;
    }
    key_ = std::move(k);
    return true;
  }

  Json take() { return std::move(root_); }
  const std::string& error() const { return error_; }

 private:
  Json* place(Json v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Json& top = *stack_.back();
    if (top.is_array()) {
      top.push_back(std::move(v));
      return &top.back();
    }
    Json& slot = top[key_];
    slot = std::move(v);
    return &slot;
  }

  bool reject_duplicates_;
  Json root_;
  std::vector<Json*> stack_;
  std::string key_;
  std::string error_;
};

template <class Handler>
class Parser {
 public:
  Parser(std::string_view text, Handler& h, uint32_t max_depth)
      : s_(text), h_(h), max_depth_(max_depth) {}

  // An error text, empty on success.
  std::string run() {
    if (!parse_value()) return located(error_);
    skip_ws();
    if (pos_ < s_.size()) return located("trailing characters");
    return {};
  }

 private:
  bool fail(std::string_view msg) {
    error_ = msg;
    return false;
  }
  bool handler_failed() {
    error_ = h_.error();
    return false;
  }
  std::string located(std::string_view msg) const {
    size_t line = 1, col = 0;
    const size_t upto = std::min(pos_ + 1, s_.size());
    for (size_t i = 0; i < upto; ++i) {
      if (s_[i] == '\n') {
        ++line;
        col = 0;
      } else {
        ++col;
      }
    }
    return fmt::format("{} at line {} column {}", msg, line, col);
  }
  void skip_ws() {
    while (pos_ < s_.size() &&
           (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r'))
      ++pos_;
  }
  bool literal(std::string_view word) {
    if (s_.substr(pos_, word.size()) != word) {
      // Advance over the matching prefix so the error points at the bad character.
      while (pos_ < s_.size() && !word.empty() && s_[pos_] == word.front()) {
        ++pos_;
        word.remove_prefix(1);
      }
      return fail(pos_ >= s_.size() ? "EOF while parsing a value" : "expected ident");
    }
    pos_ += word.size();
    return true;
  }

  bool parse_value() {
    skip_ws();
    if (pos_ >= s_.size()) return fail("EOF while parsing a value");
    switch (s_[pos_]) {
      case '{':
        return parse_object();
      case '[':
        return parse_array();
      case '"': {
        std::string str;
        if (!parse_string(str)) return false;
        return h_.value(Json(std::move(str))) || handler_failed();
      }
      case 't':
        return literal("true") && (h_.value(Json(true)) || handler_failed());
      case 'f':
        return literal("false") && (h_.value(Json(false)) || handler_failed());
      case 'n':
        return literal("null") && (h_.value(Json(nullptr)) || handler_failed());
      default:
        if (s_[pos_] == '-' || (s_[pos_] >= '0' && s_[pos_] <= '9')) return parse_number();
        return fail("expected value");
    }
  }

  bool enter() {
    if (++depth_ > max_depth_) return fail("recursion limit exceeded");
    return true;
  }

  bool parse_object() {
    if (!enter()) return false;
    ++pos_;
    if (!h_.begin(Json::object())) return handler_failed();
    skip_ws();
    if (pos_ < s_.size() && s_[pos_] == '}') {
      ++pos_;
      --depth_;
      return h_.end();
    }
    for (;;) {
      skip_ws();
      if (pos_ >= s_.size()) return fail("EOF while parsing an object");
      if (s_[pos_] != '"') return fail("key must be a string");
      std::string key;
      if (!parse_string(key)) return false;
      if (!h_.key(std::move(key))) return handler_failed();
      skip_ws();
      if (pos_ >= s_.size()) return fail("EOF while parsing an object");
      if (s_[pos_] != ':') return fail("expected `:`");
      ++pos_;
      if (!parse_value()) return false;
      skip_ws();
      if (pos_ >= s_.size()) return fail("EOF while parsing an object");
      if (s_[pos_] == '}') {
        ++pos_;
        --depth_;
        return h_.end();
      }
      if (s_[pos_] != ',') return fail("expected `,` or `}`");
      ++pos_;
      skip_ws();
      if (pos_ < s_.size() && s_[pos_] == '}') return fail("trailing comma");
    }
  }

  bool parse_array() {
    if (!enter()) return false;
    ++pos_;
    if (!h_.begin(Json::array())) return handler_failed();
    skip_ws();
    if (pos_ < s_.size() && s_[pos_] == ']') {
      ++pos_;
      --depth_;
      return h_.end();
    }
    for (;;) {
      if (!parse_value()) {
        if (error_ == "EOF while parsing a value") error_ = "EOF while parsing a list";
        return false;
      }
      skip_ws();
      if (pos_ >= s_.size()) return fail("EOF while parsing a list");
      if (s_[pos_] == ']') {
        ++pos_;
        --depth_;
        return h_.end();
      }
      if (s_[pos_] != ',') return fail("expected `,` or `]`");
      ++pos_;
      skip_ws();
      if (pos_ < s_.size() && s_[pos_] == ']') return fail("trailing comma");
    }
  }

  bool hex4(uint32_t& cp) {
    if (pos_ + 4 > s_.size()) {
      pos_ = s_.size();
      return fail("EOF while parsing a string");
    }
    cp = 0;
    for (int i = 0; i < 4; ++i) {
      const int d = color::hex_digit_value(s_[pos_]);
      if (d < 0) return fail("invalid escape");
      cp = cp * 16 + static_cast<uint32_t>(d);
      ++pos_;
    }
    return true;
  }

  // Length of the valid UTF-8 sequence starting at `i`, 0 when invalid.
  size_t utf8_length(size_t i) const {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s_[k]); };
    const unsigned char c = b(i);
    size_t n;
    uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
      n = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 4;
      cp = c & 0x07;
    } else {
      return 0;
    }
    if (i + n > s_.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
      if ((b(i + k) & 0xC0) != 0x80) return 0;
      cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
      return 0;
    return n;
  }

  bool parse_string(std::string& out) {
    ++pos_;
    size_t run = pos_;
    for (;;) {
      if (pos_ >= s_.size()) return fail("EOF while parsing a string");
      const unsigned char c = static_cast<unsigned char>(s_[pos_]);
      if (c == '"') {
        out.append(s_.data() + run, pos_ - run);
        ++pos_;
        return true;
      }
      if (c < 0x20) return fail("control character (\\u0000-\\u001F) found while parsing a string");
      if (c >= 0x80) {
        const size_t n = utf8_length(pos_);
        if (n == 0) return fail("invalid unicode code point");
        pos_ += n;
        continue;
      }
      if (c != '\\') {
        ++pos_;
        continue;
      }
      out.append(s_.data() + run, pos_ - run);
      ++pos_;
      if (pos_ >= s_.size()) return fail("EOF while parsing a string");
      const char e = s_[pos_++];
      switch (e) {
        case '"':
          out.push_back('"');
          break;
        case '\\':
          out.push_back('\\');
          break;
        case '/':
          out.push_back('/');
          break;
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case 'n':
          out.push_back('\n');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'u': {
          uint32_t cp;
          if (!hex4(cp)) return false;
          if (cp >= 0xDC00 && cp <= 0xDFFF) return fail("lone leading surrogate in hex escape");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (pos_ + 2 > s_.size() || s_[pos_] != '\\' || s_[pos_ + 1] != 'u')
              return fail(pos_ + 2 > s_.size() ? "EOF while parsing a string"
                                               : "unexpected end of hex escape");
            pos_ += 2;
            uint32_t low;
            if (!hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return fail("lone leading surrogate in hex escape");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          doc::append_utf8(out, static_cast<char32_t>(cp));
          break;
        }
        default:
          --pos_;
          return fail("invalid escape");
      }
      run = pos_;
    }
  }

  bool parse_number() {
    const size_t start = pos_;
    bool is_float = false;
    if (s_[pos_] == '-') ++pos_;
    const auto digits = [&] {
      size_t n = 0;
      while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_, ++n;
      return n;
    };
    if (pos_ >= s_.size()) return fail("EOF while parsing a value");
    if (s_[pos_] == '0') {
      ++pos_;
      if (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') return fail("invalid number");
    } else if (digits() == 0) {
      return fail("invalid number");
    }
    if (pos_ < s_.size() && s_[pos_] == '.') {
      is_float = true;
      ++pos_;
      if (digits() == 0)
        return fail(pos_ >= s_.size() ? "EOF while parsing a value" : "invalid number");
    }
    if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
      is_float = true;
      ++pos_;
      if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
      if (digits() == 0)
        return fail(pos_ >= s_.size() ? "EOF while parsing a value" : "invalid number");
    }
    const char* b = s_.data() + start;
    const char* e = s_.data() + pos_;
    if (!is_float) {
      if (*b == '-') {
        int64_t v;
        if (std::from_chars(b, e, v).ec == std::errc())
          return h_.value(Json(v)) || handler_failed();
      } else {
        uint64_t v;
        if (std::from_chars(b, e, v).ec == std::errc())
          return h_.value(Json(v)) || handler_failed();
      }
    }
    double d = 0.0;
    auto res = std::from_chars(b, e, d);
    if (res.ec == std::errc::result_out_of_range) {
      // Underflow reads as zero; overflow is refused.
      const std::string_view text(b, static_cast<size_t>(e - b));
      const size_t epos = text.find_first_of("eE");
      if (epos == std::string_view::npos || text.find('-', epos) == std::string_view::npos) {
        pos_ = start;
        return fail("number out of range");
      }
      d = (*b == '-') ? -0.0 : 0.0;
    }
    return h_.value(Json(d)) || handler_failed();
  }

  std::string_view s_;
  Handler& h_;
  uint32_t max_depth_;
  uint32_t depth_ = 0;
  size_t pos_ = 0;
  std::string error_;
};

}  // namespace

std::expected<nlohmann::json, Error> parse(std::string_view text, ReadOptions options) {
  TreeBuilder builder(options.reject_duplicates);
  Parser<TreeBuilder> parser(text, builder, options.max_depth);
  std::string err = parser.run();
  if (!err.empty()) return std::unexpected(Error{std::move(err)});
  return builder.take();
}

}  // namespace tessary::json
