#pragma once
// The answer of a command step and the one error type of commands, JSON
// handlers and the session's own operations.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace tessary::engine {

// What a command's `begin` and `input` answer when they do not fail.
enum class Outcome : uint8_t { Continue, Done, Cancelled };

class CommandError {
 public:
  enum class Kind : uint8_t {
    Unknown,
    NotAvailable,
    InvalidParams,
    NoActiveDocument,
    Message,
    Internal
  };

  static CommandError unknown(std::string_view name) {
    return {Kind::Unknown, std::string(name), {}};
  }
  static CommandError not_available(std::string_view id, std::string_view reason) {
    return {Kind::NotAvailable, std::string(id), std::string(reason)};
  }
  static CommandError invalid_params(std::string_view id, std::string_view message) {
    return {Kind::InvalidParams, std::string(id), std::string(message)};
  }
  // For a message the caller has just formed; it is moved, not copied.
  static CommandError invalid_params_owned(std::string_view id, std::string message) {
    return {Kind::InvalidParams, std::string(id), std::move(message)};
  }
  static CommandError no_active_document() { return {Kind::NoActiveDocument, {}, {}}; }
  static CommandError message(std::string_view text) {
    return {Kind::Message, {}, std::string(text)};
  }
  static CommandError internal(std::string_view id, std::string_view message) {
    return {Kind::Internal, std::string(id), std::string(message)};
  }

  Kind kind() const { return kind_; }
  // The command id, or what was typed for an unknown command.
  const std::string& subject() const { return subject_; }
  // The reason or message; the whole text of a plain message.
  const std::string& detail() const { return detail_; }
  // The display text the session prints and the control interface returns.
  std::string text() const;

  bool operator==(const CommandError&) const = default;

 private:
  CommandError(Kind k, std::string subject, std::string detail)
      : kind_(k), subject_(std::move(subject)), detail_(std::move(detail)) {}
  Kind kind_;
  std::string subject_;
  std::string detail_;
};

}  // namespace tessary::engine
