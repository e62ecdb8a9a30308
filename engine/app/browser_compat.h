#pragma once
/// The few standard-library pieces the browser build's older libc++ (13) lacks, given to
/// every file of that build only (it is force-included there; the native build never sees
/// it): number <-> text conversions of floating-point values and `std::ranges::find`.
/// Each behaves as the standard's for the inputs the game gives it.
#if defined(__EMSCRIPTEN__) && defined(__cplusplus)
#include <version>
#endif
#if defined(__EMSCRIPTEN__) && defined(__cplusplus) && defined(_LIBCPP_VERSION) && \
    _LIBCPP_VERSION < 14000
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <system_error>

namespace std {

namespace browser_compat {

/// Shortest text that reads back as `v` (what to_chars without a format promises).
template <class F>
to_chars_result shortest(char* first, char* last, F v, int maxDigits) {
    char buf[64];
    int n = 0;
    for (int digits = 1; digits <= maxDigits; ++digits) {
        n = snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (static_cast<F>(strtod(buf, nullptr)) == v || std::isnan(v)) break;
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    memcpy(first, buf, static_cast<size_t>(n));
    return {first + n, errc{}};
}

/// from_chars for floating point: no leading blanks or plus sign, no hexadecimal prefix.
template <class F>
from_chars_result parse(const char* first, const char* last, F& value) {
    if (first == last || *first == '+' || isspace(static_cast<unsigned char>(*first)))
        return {first, errc::invalid_argument};
    string text(first, last);
    // "0x…" is read as the number 0 followed by other text, as from_chars does.
    const size_t sign = text[0] == '-' ? 1 : 0;
    if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] | 0x20) == 'x')
        text.resize(sign + 1);
    char* end = nullptr;
    errno = 0;
    const double d = strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE || (is_same_v<F, float> && isfinite(d) &&
                            !isfinite(static_cast<float>(d))))
        return {stop, errc::result_out_of_range};
    value = static_cast<F>(d);
    return {stop, errc{}};
}

}  // namespace browser_compat

inline to_chars_result to_chars(char* first, char* last, float v) {
    return browser_compat::shortest(first, last, v, 9);
}
inline to_chars_result to_chars(char* first, char* last, double v) {
    return browser_compat::shortest(first, last, v, 17);
}
inline from_chars_result from_chars(const char* first, const char* last, float& v) {
    return browser_compat::parse(first, last, v);
}
inline from_chars_result from_chars(const char* first, const char* last, double& v) {
    return browser_compat::parse(first, last, v);
}

namespace ranges {
template <class R, class T>
auto find(R&& r, const T& value) {
    return std::find(std::begin(r), std::end(r), value);
}
}  // namespace ranges

}  // namespace std
#endif
