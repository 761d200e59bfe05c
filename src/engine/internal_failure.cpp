#include "engine/internal_failure.hpp"

namespace tessary::engine {

std::string failure_payload_message(const std::exception_ptr& failure) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const InternalFailure& e) {
    return e.what();
  } catch (...) {
  }
  return "panic";
}

}  // namespace tessary::engine
