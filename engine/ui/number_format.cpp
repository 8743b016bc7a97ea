#include "engine/ui/number_format.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace hs::ui {
namespace {

struct NumberFormat {
  bool groupThousands = false;
  int decimals = 2;
};

NumberFormat parseFormat(std::string_view format) {
  auto invalid = [&] { return std::invalid_argument("unknown number format \"" + std::string(format) + "\""); };
  if (format.empty()) throw invalid();
  NumberFormat parsed;
  switch (format[0]) {
    case 'F': case 'f': break;
    case 'N': case 'n': parsed.groupThousands = true; break;
    default: throw invalid();
  }
  if (format.size() == 2 && format[1] >= '0' && format[1] <= '9') parsed.decimals = format[1] - '0';
  else if (format.size() != 1) throw invalid();
  return parsed;
}

// Inserts a comma every three digits of the integer part of an unsigned fixed-point text.
std::string groupThousands(const std::string& digits) {
  const std::size_t point = digits.find('.');
  const std::size_t integerDigits = point == std::string::npos ? digits.size() : point;
  std::string out;
  out.reserve(digits.size() + integerDigits / 3);
  for (std::size_t i = 0; i < integerDigits; ++i) {
    if (i > 0 && (integerDigits - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  out.append(digits, integerDigits, std::string::npos);
  return out;
}

// The digits of |value| rounded to `decimals` places, halves away from zero as players expect
// ("2.5" shows as "3"), where printf would round them to even.
std::string fixedDigits(double value, int decimals) {
  const double scaled = std::round(std::fabs(value) * std::pow(10.0, decimals));
  if (scaled >= 1e18) return fmt::format("{:.{}f}", std::fabs(value), decimals);  // past whole-number range
  std::string digits = fmt::format("{:0>{}}", static_cast<unsigned long long>(scaled), decimals + 1);
  if (decimals > 0) digits.insert(digits.size() - decimals, 1, '.');
  return digits;
}

}  // namespace

std::string formatNumber(double value, std::string_view format) {
  const NumberFormat parsed = parseFormat(format);
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  std::string digits = fixedDigits(value, parsed.decimals);
  // A value that rounds to zero shows no sign: a timer at -0.001 s reads "0.00", not "-0.00".
  const bool negative = value < 0 && digits.find_first_not_of("0.") != std::string::npos;
  if (parsed.groupThousands) digits = groupThousands(digits);
  return negative ? "-" + digits : digits;
}

}  // namespace hs::ui
