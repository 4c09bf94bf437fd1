/*
 * Formats a float by taking its shortest round-trip digits apart and laying them out again.
 * Special values are answered first; the rest are split into digits and exponent, and the exponent
 * decides between plain and scientific layout. The sign is set aside and put back at the end.
 */
#include "frontend/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace {

// Plain notation while the first digit's place lies in 1e-4 … 1e14.
constexpr int kSmallestPlainExponent = -4;
constexpr int kLargestPlainExponent = 14;

// Digits and exponent of the shortest round-trip form: value = 0.d1d2d3… × 10^(exponent + 1).
struct Decimal {
    std::string digits;
    int exponent = 0; // of the first digit
};

// Needs a finite magnitude, since the parsing relies on an 'e' in the text. 45.5 comes out as
// "4.55e+01", giving digits "455" and exponent 1.
Decimal shortestDecimal(float magnitude) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    const std::string text(buf, res.ptr);
    const std::size_t e = text.find('e');
    Decimal d;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') d.digits += text[i];
    }
    d.exponent = std::atoi(text.c_str() + e + 1);
    return d;
}

// Three cases by where the point falls: 0.05 (digits "5", exponent -2) gets one zero after "0.";
// 90 (digits "9", exponent 1) is padded with one zero; 45.5 is split after two digits.
std::string plain(const Decimal& d) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0) return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    if (d.exponent + 1 >= count) return d.digits + std::string(static_cast<std::size_t>(d.exponent + 1 - count), '0');
    return d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1)) + "." +
           d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
}

std::string withExponent(const Decimal& d) {
    std::string out = d.digits.substr(0, 1);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    const int e = std::abs(d.exponent);
    out += d.exponent < 0 ? "E-" : "E+";
    // The exponent has at least two digits, so 1e-5 reads "1E-05".
    if (e < 10) out += "0";
    return out + std::to_string(e);
}

} // namespace

std::string defaultFloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero needs signbit, because the value < 0 test below is false for it.
    if (value == 0.f) return std::signbit(value) ? "-0" : "0";
    const std::string sign = value < 0 ? "-" : "";
    const Decimal d = shortestDecimal(std::fabs(value));
    if (d.exponent < kSmallestPlainExponent || d.exponent > kLargestPlainExponent) return sign + withExponent(d);
    return sign + plain(d);
}
