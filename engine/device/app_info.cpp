/*
 * Hands out two strings that build macros fix at compile time.
 */
#include "engine/device/app_info.h"

namespace hs::device {

std::string_view productName() { return HS_PRODUCT_NAME; }
std::string_view appVersion() { return HS_APP_VERSION; }

}  // namespace hs::device
