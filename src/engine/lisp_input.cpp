// The prompt of a LISP input request and the checks of the answers given to
// it: points, typed numbers and texts, keywords, selections and Enter.

#include <charconv>
#include <cmath>
#include <numbers>

#include "color/number_text.hpp"
#include "engine/session.hpp"
#include "engine/text_util.hpp"

namespace tessary::engine {
namespace {

using Kind = lisp::LispInputRequest::Kind;
using lisp::LispInputRequest;
using lisp::LispValue;

std::optional<double> read_real(std::string_view text) {
  return color::parse_finite_real(trim_blanks(text));
}

// The refusal of a typed text or of Enter under INITGET 1, by kind.
std::string_view refusal(Kind kind) {
  switch (kind) {
    case Kind::Point:
    case Kind::Corner:
    case Kind::Entity:
      return "Invalid point.";
    case Kind::Distance:
    case Kind::Angle:
    case Kind::Real:
      return "Requires numeric value.";
    case Kind::Integer:
      return "Requires an integer value.";
    case Kind::String:
      return "Requires a string.";
    case Kind::Keyword:
      return "Invalid option keyword.";
  }
  return "Invalid point.";
}

LispValue point_value(const std::array<double, 3>& p) {
  return lisp::list_from_values(
      std::vector<LispValue>{LispValue::real(p[0]), LispValue::real(p[1]), LispValue::real(p[2])});
}

double reduced_angle(double a) {
  a = std::fmod(a, 2 * std::numbers::pi);
  return a < 0 ? a + 2 * std::numbers::pi : a;
}

// The number checks of INITGET 2 and 4, then the answer of the kind.
LispSession::Feed number_answer(const LispInputRequest& request, double value) {
  if ((request.flags & LispInputRequest::kNoZero) && value == 0)
    return std::string("Value must be nonzero.");
  if ((request.flags & LispInputRequest::kNoNegative) && value < 0)
    return std::string("Value must be positive.");
  if (request.kind == Kind::Integer) return LispValue::integer(static_cast<int32_t>(value));
  return LispValue::real(value);
}

// GETANGLE measures from the drawing's base angle, GETORIENT from east.
double base_angle(const LispInputRequest& request, const Session& session) {
  if (request.kind != Kind::Angle || request.kind_flag) return 0.0;
  const OpenDocument* doc = session.active();
  return doc ? doc->drawing->header.get_real_or("ANGBASE", 0.0) : 0.0;
}

LispSession::Feed point_answer(const LispInputRequest& request, const Session& session,
                               const std::array<double, 3>& p) {
  switch (request.kind) {
    case Kind::Point:
    case Kind::Corner:
      return point_value(p);
    case Kind::Distance:
    case Kind::Angle: {
      const auto& reference = request.first_point ? request.first_point : request.base_point;
      if (!reference) return LispSession::FirstPoint{p};
      const double dx = p[0] - (*reference)[0], dy = p[1] - (*reference)[1],
                   dz = p[2] - (*reference)[2];
      if (request.kind == Kind::Distance) {
        const bool flat = request.flags & LispInputRequest::kFlatDistance;
        return number_answer(request, std::sqrt(dx * dx + dy * dy + (flat ? 0.0 : dz * dz)));
      }
      return number_answer(request,
                           reduced_angle(std::atan2(dy, dx) - base_angle(request, session)));
    }
    case Kind::Real:
      return std::string("Requires numeric value.");
    case Kind::Integer:
      return std::string("Requires an integer value.");
    case Kind::String:
      return std::string("Requires a string.");
    case Kind::Keyword:
      return std::string("Invalid option keyword.");
    case Kind::Entity:
      return std::string("Missed, try again.");
  }
  return std::string("Invalid point.");
}

std::optional<LispSession::Feed> text_by_kind(const LispInputRequest& request,
                                              const Session& session, const std::string& text) {
  switch (request.kind) {
    case Kind::Distance:
      if (auto d = read_real(text)) return number_answer(request, *d);
      return std::nullopt;
    case Kind::Angle:
      // Decimal degrees, the drawing's default angle input.
      if (auto degrees = read_real(text))
        return number_answer(request, reduced_angle(*degrees * std::numbers::pi / 180 -
                                                    base_angle(request, session)));
      return std::nullopt;
    case Kind::Real:
      if (auto r = read_real(text)) return number_answer(request, *r);
      return std::nullopt;
    case Kind::Integer: {
      std::string_view t = trim_blanks(text);
      if (t.starts_with('+')) t.remove_prefix(1);
      if (t.empty() || t.starts_with('+')) return std::nullopt;
      int32_t value = 0;
      auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
      if (end != t.data() + t.size() || ec == std::errc::invalid_argument) return std::nullopt;
      if (ec != std::errc()) return std::nullopt;
      if (value < -32768 || value > 32767)
        return std::string("Value must be between -32768 and 32767.");
      return number_answer(request, value);
    }
    case Kind::String:
      if (request.kind_flag) return LispValue::string(text);
      return LispValue::string(text.substr(0, text.find(' ')));
    default:
      return std::nullopt;
  }
}

std::string_view text_refusal(Kind kind) {
  switch (kind) {
    case Kind::Distance:
      return "Requires numeric distance or two points.";
    case Kind::Angle:
      return "Requires valid numeric angle or second point.";
    default:
      return refusal(kind);
  }
}

}  // namespace

Prompt LispSession::pending_input_prompt(const LispInputRequest& request) {
  Prompt p;
  if (request.first_point)
    p.message = "Specify second point: ";
  else if (request.prompt.empty() && request.kind == Kind::Entity)
    p.message = "Select object: ";
  else
    p.message = request.prompt;
  const auto& base = request.first_point ? request.first_point : request.base_point;
  if (base) p.base_point = geom::Vec2{(*base)[0], (*base)[1]};
  p.keywords = request.keywords;
  const Kind k = request.kind;
  p.accepts_point = k == Kind::Point || k == Kind::Corner || k == Kind::Distance ||
                    k == Kind::Angle || k == Kind::Entity;
  p.accepts_number =
      k == Kind::Distance || k == Kind::Angle || k == Kind::Real || k == Kind::Integer;
  p.accepts_text = k == Kind::String || k == Kind::Keyword || !request.keywords.empty() ||
                   (request.flags & LispInputRequest::kAnyText);
  p.verbatim = true;
  return p;
}

LispSession::Feed LispSession::feed_input(const LispInputRequest& request, const Session& session,
                                          const InputEvent& event) {
  if (const auto* point = std::get_if<input::Point>(&event))
    return point_answer(request, session, {point->point.x, point->point.y, 0.0});
  if (const auto* pick = std::get_if<DeferredPick>(&event))
    return point_answer(request, session, {pick->pick.x, pick->pick.y, 0.0});
  if (const auto* keyword = std::get_if<input::Keyword>(&event))
    return LispValue::string(keyword->keyword);
  if (const auto* typed = std::get_if<input::Text>(&event)) {
    if (!request.keywords.empty()) {
      Prompt options;
      options.keywords = request.keywords;
      const std::string_view trimmed = trim_blanks(typed->text);
      auto match = match_keyword(options, trimmed);
      if (!match && trimmed.starts_with('_')) match = match_keyword(options, trimmed.substr(1));
      if (match) return LispValue::string(*match);
    }
    if (auto answer = text_by_kind(request, session, typed->text)) return *answer;
    if ((request.flags & LispInputRequest::kAnyText) && request.kind != Kind::Keyword)
      return LispValue::string(typed->text);
    return std::string(text_refusal(request.kind));
  }
  if (const auto* selection = std::get_if<input::Selection>(&event)) {
    if (request.kind == Kind::Entity && !selection->handles.empty()) {
      const geom::Vec2 at = session.last_point;
      return lisp::list_from_values(std::vector<LispValue>{
          LispValue::ename(selection->handles.front().value), point_value({at.x, at.y, 0.0})});
    }
    return std::string("Invalid point.");
  }
  // Enter: an empty text for strings, else nil unless INITGET 1 refuses it.
  if (request.kind == Kind::String) return LispValue::string("");
  if (request.flags & LispInputRequest::kNoEnter) return std::string(refusal(request.kind));
  return LispValue();
}

}  // namespace tessary::engine
