#include "platform/web/compat/FloatToChars.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The fewest significant digits that read back as the same value, and the decimal exponent of
// the first of them: 0.0125f gives "125" and -2.
template <class T>
void shortestDigits(T v, std::string& digits, int& exponent) {
    constexpr int kMaxDigits = sizeof(T) == 4 ? 9 : 17;
    char buf[64];
    for (int precision = 1; precision <= kMaxDigits; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, static_cast<double>(v));
        const T back = sizeof(T) == 4 ? static_cast<T>(std::strtof(buf, nullptr)) : static_cast<T>(std::strtod(buf, nullptr));
        if (back == v) break;
    }
    const char* e = std::strchr(buf, 'e');
    digits.clear();
    for (const char* p = buf; p < e; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    exponent = std::atoi(e + 1);
}

std::string scientific(const std::string& digits, int exponent) {
    std::string s(1, digits[0]);
    if (digits.size() > 1) s += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return s + exp;
}

// A whole number is written exactly: of the texts as short as the shortest, the standard wants the
// one nearest the value, and that is the value itself.
std::string fixed(const std::string& digits, int exponent, double magnitude) {
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    if (exponent + 1 >= count) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", magnitude);
        return buf;
    }
    return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." + digits.substr(static_cast<std::size_t>(exponent + 1));
}

std::to_chars_result put(char* first, char* last, const std::string& text) {
    if (static_cast<std::ptrdiff_t>(text.size()) > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

// format 0 is the plain form: fixed or scientific, whichever is shorter, fixed on a tie.
template <class T>
std::to_chars_result convert(char* first, char* last, T v, int format) {
    if (std::isnan(v)) return put(first, last, std::signbit(v) ? "-nan" : "nan");
    const std::string sign = std::signbit(v) ? "-" : "";
    if (std::isinf(v)) return put(first, last, sign + "inf");
    std::string digits;
    int exponent = 0;
    if (v == 0) {
        digits = "0";
    } else {
        shortestDigits(std::fabs(v), digits, exponent);
    }
    const std::string sci = scientific(digits, exponent);
    if (format == static_cast<int>(std::chars_format::scientific)) return put(first, last, sign + sci);
    const std::string fix = fixed(digits, exponent, std::fabs(static_cast<double>(v)));
    if (format == static_cast<int>(std::chars_format::fixed)) return put(first, last, sign + fix);
    return put(first, last, sign + (sci.size() < fix.size() ? sci : fix));
}

} // namespace

namespace std {
to_chars_result to_chars(char* first, char* last, float value) { return convert(first, last, value, 0); }
to_chars_result to_chars(char* first, char* last, double value) { return convert(first, last, value, 0); }
to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return convert(first, last, value, static_cast<int>(format));
}
to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return convert(first, last, value, static_cast<int>(format));
}
} // namespace std
