/*
 * Turns numbers into text and back, and rounds reals and fractions to whole numbers. The functions
 * share no state. The text readers return nullopt on bad input, which int_from_text alone turns
 * into an exception. Both real-number writers work on decimal digits held in a string, so placing
 * the point and rounding are edits of characters. The two div_round functions take a floor
 * quotient from floor_div, then add one when the remainder calls for it.
 */
#include "platform/core/numbers.h"

#include "platform/core/errors.h"

#include <charconv>
#include <limits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

QString int_to_str(std::int64_t value) { return QString::number(value); }

std::int32_t int_from_text(const QString& text) {
    const auto v = str_to_int(text);
    // The range is tested on the 64-bit value, before the cast could drop its high bits.
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
        throw PlatformError(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(text));
    return static_cast<std::int32_t>(*v);
}

std::optional<std::int64_t> str_to_int(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool neg = false;
    int base = 10;
    if (i < t.size() && t[i] == u'$') {
        base = 16;
        ++i;
    } else if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        neg = t[i] == u'-';
        ++i;
    }
    if (i == t.size()) return std::nullopt;
    // Accumulated as a negative number, whose range holds INT64_MIN.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t v = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        int d;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            return std::nullopt;
        // Tests for overflow before the multiplication. In base 10 with v at -922337203685477580,
        // digit 8 passes and lands exactly on INT64_MIN, while for 9 the limit becomes
        // -922337203685477579 and the text is refused.
        if (v < (kMin + d) / base) return std::nullopt;
        v = v * base - d;
    }
    if (neg) return v;
    // 9223372036854775808 without a minus has no positive 64-bit form, and negating v would
    // overflow.
    if (v == kMin) return std::nullopt;
    return -v;
}

std::optional<double> str_to_float(const QString& text) {
    const std::string s = text.trimmed().toStdString();
    if (s.empty()) return std::nullopt;
    // from_chars would accept "inf" and "nan"; this filter on characters keeps them out.
    for (char c : s)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' ||
              c == 'E'))
            return std::nullopt;
    const char* first = s.data();
    // from_chars takes a leading minus but no plus.
    if (*first == '+') ++first;
    double v = 0;
    auto [ptr, ec] = std::from_chars(first, s.data() + s.size(), v);
    // The whole text must be used: "1.5.2" stops at the second point and is refused, as is a value
    // out of double's range.
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

QString float_to_str(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Negative zero also compares equal to 0, so it never shows a sign.
    if (value == 0) return QStringLiteral("0");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);  // 15 significant digits
    // buf: [-]d.dddddddddddddde[+-]xx
    std::string s(buf);
    const auto epos = s.find('e');
    int exponent = std::atoi(s.c_str() + epos + 1);
    std::string mant = s.substr(0, epos);
    const bool neg = mant[0] == '-';
    if (neg) mant.erase(0, 1);
    // Drops the separator, leaving bare digits: 1500 gives "15" with exponent 3, and 12.5 gives
    // "125" with exponent 1.
    std::string digits = mant.substr(0, 1) + mant.substr(2);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out;
    // 1E15 is the first power of ten in exponent form; 0.00001 (exponent -5) is still written out
    // in full.
    if (exponent >= 15 || exponent < -5) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += "E" + std::to_string(exponent);
    } else if (exponent >= 0) {
        // Digits that end before the units are padded: "15" with exponent 3 gets two zeros.
        // Otherwise the point goes after exponent + 1 digits: "125" with exponent 1 gives "12.5".
        if (static_cast<int>(digits.size()) <= exponent + 1) {
            out = digits + std::string(exponent + 1 - digits.size(), '0');
        } else {
            out = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
        }
    } else {
        out = "0." + std::string(-exponent - 1, '0') + digits;
    }
    return QString::fromStdString(neg ? "-" + out : out);
}

// decimals must not be negative. Infinities and NaN have no digits to round and take
// float_to_str's words.
QString format_fixed(double value, int decimals) {
    if (!std::isfinite(value)) return float_to_str(value);
    // Shortest decimal form that reads back as the value, then rounding on its digits.
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    std::string s(buf, ptr);
    bool neg = false;
    if (!s.empty() && s[0] == '-') {
        neg = true;
        s.erase(0, 1);
    }
    auto dot = s.find('.');
    std::string ip = dot == std::string::npos ? s : s.substr(0, dot);
    std::string fp = dot == std::string::npos ? "" : s.substr(dot + 1);
    bool round_up = false;
    if (static_cast<int>(fp.size()) > decimals) {
        // The first dropped digit settles it, since a half goes away from zero. 1.005 with 2
        // decimals gives 1.01, although the stored double lies just below the half.
        round_up = fp[decimals] >= '5';
        fp.resize(decimals);
    } else {
        fp.append(decimals - fp.size(), '0');
    }
    // Joined without the point so that a carry can run into the whole part: 9.995 with 2 decimals
    // becomes "999", then "000", then "1000", cut again as "10.00".
    std::string all = ip + fp;
    if (round_up) {
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0) {
            if (all[i] == '9') {
                all[i] = '0';
                --i;
            } else {
                ++all[i];
                break;
            }
        }
        if (i < 0) all.insert(all.begin(), '1');
    }
    std::string int_part = all.substr(0, all.size() - decimals);
    std::string frac_part = all.substr(all.size() - decimals);
    std::string out = int_part.empty() ? "0" : int_part;
    if (decimals > 0) out += "." + frac_part;
    // A negative value that rounds to nothing loses its sign: -0.004 with 2 decimals gives "0.00".
    bool all_zero = out.find_first_not_of("0.") == std::string::npos;
    if (neg && !all_zero) out = "-" + out;
    return QString::fromStdString(out);
}

// nearbyint follows the current rounding mode, half to even by default: 2.5 gives 2, 3.5 gives 4.
// The result must fit in 64 bits.
std::int64_t round_half_even(double value) { return static_cast<std::int64_t>(std::nearbyint(value)); }

std::int64_t trunc_toward_zero(double value) { return static_cast<std::int64_t>(std::trunc(value)); }

std::int64_t round_half_away(double value) { return static_cast<std::int64_t>(std::round(value)); }

std::int64_t div_trunc(std::int64_t num, std::int64_t den) { return num / den; }

namespace {
// Quotient rounded toward minus infinity, and the remainder (0 <= r < |den|).
void floor_div(std::int64_t num, std::int64_t den, std::int64_t& q, std::int64_t& r) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    q = num / den;
    r = num % den;
    // C++ division truncates, so a negative remainder means q is one too high: -7 / 2 gives -3 and
    // -1, corrected to -4 and 1.
    if (r < 0) {
        --q;
        r += den;
    }
}
}  // namespace

std::int64_t div_round_half_even(std::int64_t num, std::int64_t den) {
    std::int64_t q, r;
    floor_div(num, den, q, r);
    const std::int64_t d = den < 0 ? -den : den;
    // On an exact half only an odd floor moves up: 5/2 stays 2, 7/2 goes from 3 to 4, and -5/2
    // from -3 to -2.
    if (2 * r > d || (2 * r == d && (q & 1))) ++q;
    return q;
}

std::int64_t div_round_half_away(std::int64_t num, std::int64_t den) {
    std::int64_t q, r;
    floor_div(num, den, q, r);
    const std::int64_t d = den < 0 ? -den : den;
    // For a negative half the floor is already the value farther from zero: -5/2 stays -3, while
    // 5/2 goes from 2 to 3.
    const bool negative = (num < 0) != (den < 0);
    if (2 * r > d || (2 * r == d && !negative)) ++q;
    return q;
}
