/*
 * Rethrows a stored exception, which must not be null, to get at its message.
 */
#include "engine/sequence/exception_text.h"

namespace hs {

std::string exceptionText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace hs
