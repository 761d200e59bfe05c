#include "engine/lisp/print.hpp"

#include <fmt/format.h>
#include <cmath>
#include <iterator>

#include "engine/lisp/builtin.hpp"
#include "engine/lisp/error.hpp"

namespace tessary::engine::lisp {

namespace {

constexpr uint32_t kDepthLimit = 2000;
constexpr size_t kElementLimit = 1'000'001;

void trim_fraction_zeros(std::string& s) {
  if (s.find('.') == std::string::npos) return;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.push_back('0');
}

void print_str(std::string& out, const std::string& text, PrintForm form) {
  if (form == PrintForm::Princ) {
    out += text;
    return;
  }
  out.push_back('"');
  // Runs of plain characters are copied whole; only the escaped ones stop it.
  size_t run = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char* escape = nullptr;
    switch (text[i]) {
      case '\t':
        escape = "\\t";
        break;
      case '\n':
        escape = "\\n";
        break;
      case '\r':
        escape = "\\r";
        break;
      case 27:
        escape = "\\e";
        break;
      case '"':
        escape = "\\\"";
        break;
      case '\\':
        escape = "\\\\";
        break;
      default:
        continue;
    }
    out.append(text, run, i - run);
    out += escape;
    run = i + 1;
  }
  out.append(text, run);
  out.push_back('"');
}

bool is_quote_form(const LispValue& v) {
  if (!v.cell().car.is_symbol_named("QUOTE")) return false;
  const LispValue& rest = v.cell().cdr;
  return rest.is_cons() && rest.cell().cdr.is_nil();
}

}  // namespace

std::string format_lisp_integer(int32_t v) { return fmt::format("{}", v); }

std::string format_lisp_real(double x) {
  if (std::isnan(x)) return "-1.#IND";
  if (std::isinf(x)) return x > 0 ? "1.#INF" : "-1.#INF";
  if (x == 0.0) return "0.0";
  double lg = std::floor(std::log10(std::fabs(x)));
  int32_t m = lg >= 2147483647.0    ? INT32_MAX
              : lg <= -2147483648.0 ? INT32_MIN
                                    : static_cast<int32_t>(lg);
  std::string s;
  if (m >= -5 && m <= 5) {
    s = fmt::format("{:.{}f}", x, 5 - m);
    trim_fraction_zeros(s);
    if (s.find('.') == std::string::npos) s += ".0";
    return s;
  }
  // Long double keeps 10^m finite across the whole double range (subnormals included).
  long double scaled = static_cast<long double>(x) / std::pow(10.0L, static_cast<long double>(m));
  s = fmt::format("{:.5f}", scaled);
  trim_fraction_zeros(s);
  if (s.find('.') == std::string::npos) s += ".0";
  s += fmt::format("e{}{:03d}", m < 0 ? '-' : '+',
                   m < 0 ? -static_cast<int64_t>(m) : static_cast<int64_t>(m));
  return s;
}

void print_value(std::string& out, const LispValue& value, PrintForm form, uint32_t depth) {
  if (out.size() > kLispTextLimit) return;
  if (depth > kDepthLimit) {
    out += "...";
    return;
  }
  switch (value.kind()) {
    case LispKind::Nil:
      out += "nil";
      break;
    case LispKind::Int:
      fmt::format_to(std::back_inserter(out), "{}", value.as_int());
      break;
    case LispKind::Real:
      out += format_lisp_real(value.as_real());
      break;
    case LispKind::Str:
      print_str(out, value.text(), form);
      break;
    case LispKind::Sym:
      out += value.sym_name();
      break;
    case LispKind::List: {
      if (is_quote_form(value)) {
        out.push_back('\'');
        print_value(out, value.cell().cdr.cell().car, form, depth + 1);
        break;
      }
      out.push_back('(');
      const LispValue* rest = &value;
      size_t written = 0;
      while (rest->is_cons()) {
        if (written > 0) out.push_back(' ');
        print_value(out, rest->cell().car, form, depth + 1);
        ++written;
        rest = &rest->cell().cdr;
        if (out.size() > kLispTextLimit || written == kElementLimit) {
          out += " ...)";
          return;
        }
      }
      if (!rest->is_nil()) {
        out += " . ";
        print_value(out, *rest, form, depth + 1);
      }
      out.push_back(')');
      break;
    }
    case LispKind::Ename:
      out += fmt::format("<Entity name: {:x}>", value.ename_handle());
      break;
    case LispKind::Pickset:
      out += fmt::format("<Selection set: {}>", value.pickset_ptr()->id);
      break;
    case LispKind::File:
      out += fmt::format("#<FILE {}>", value.file_id());
      break;
    case LispKind::Subr:
      out += fmt::format("#<SUBR @0 {}>", value.builtin().name);
      break;
    case LispKind::Usubr: {
      const auto& f = value.user_function();
      out += "#<USUBR ";
      out += f.name ? **f.name : std::string("-lambda-");
      out += ">";
      break;
    }
  }
}

std::string prin1_text(const LispValue& value) {
  std::string out;
  print_value(out, value, PrintForm::Prin1);
  return out;
}

void cut_at_char_boundary(std::string& text, size_t limit) {
  if (text.size() <= limit) return;
  size_t cut = limit;
  // A continuation byte (10xxxxxx) cannot start a character.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
}

LispError LispError::bad_argument_type(std::string_view predicate, const LispValue& value) {
  std::string printed = prin1_text(value);
  cut_at_char_boundary(printed, kLispTextLimit);
  return catchable(fmt::format("bad argument type: {}: {}", predicate, printed));
}

}  // namespace tessary::engine::lisp
