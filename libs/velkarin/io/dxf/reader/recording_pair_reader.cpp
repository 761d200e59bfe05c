#include <utility>

#include "velkarin/io/dxf/reader/pair_reader.hpp"
#include "velkarin/text/number_text.hpp"

namespace velkarin {

std::expected<std::optional<DxfPair>, Error> RecordingPairReader::read_pair() {
  if (!stack_.empty()) {
    std::optional<DxfPair> pair(std::move(stack_.back()));
    stack_.pop_back();
    return pair;
  }
  auto next = inner_->read_pair();
  if (!next || !*next || !capture_) return next;
  const DxfPair& pair = **next;
  const int32_t code = pair.code;
  if (code == 1001) {
    inside_xdata_ = true;
    captured_.groups.push_back(pair);
  } else if (code < 1000 || code > 1071) {
    inside_xdata_ = false;
    if ((code == 5 || code == 105) && !captured_.handle_text)
      captured_.handle_text = std::string(trim_unicode_space(pair.text()));
  } else if (inside_xdata_) {
    captured_.groups.push_back(pair);
  }
  return next;
}

std::expected<std::optional<int32_t>, Error> RecordingPairReader::peek_code() {
  if (!stack_.empty()) return stack_.back().code;
  return inner_->peek_code();
}

std::expected<void, Error> RecordingPairReader::rewind() {
  stack_.clear();
  return inner_->rewind();
}

void RecordingPairReader::set_capture(bool on) {
  capture_ = on;
  inside_xdata_ = false;
  captured_ = {};
}

CapturedGroups RecordingPairReader::take_capture() { return std::exchange(captured_, {}); }

}  // namespace velkarin
