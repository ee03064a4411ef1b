#pragma once
#include <QString>
#include <cstdint>
#include <optional>

// Number text in the C locale, whatever the user's locale.

// Whole number as decimal text: "-" for negatives, no leading zeros.
QString int_to_str(std::int64_t value);

// Reads a whole number: optional blanks around, then an optional sign and decimal digits,
// or "$" and hexadecimal digits (no sign). Nothing else, and nothing beyond 64 bits.
std::optional<std::int64_t> str_to_int(const QString& text);
// The 32-bit whole number a control's text holds, as str_to_int reads it; the platform's
// conversion error (PlatformError, "'x' n'est pas une valeur entière correcte") for any
// other text, a number beyond 32 bits included (it is never narrowed).
std::int32_t int_from_text(const QString& text);

// Reads a real number with "." as decimal separator (blanks around allowed, an exponent
// allowed). No thousands separators, no "inf"/"nan".
std::optional<double> str_to_float(const QString& text);

// A real number in general form with at most 15 significant digits, as the platform's
// default conversion writes it: "0.3", "-45", "1E20", "1.5E-7".
QString float_to_str(double value);

// Fixed-point text with the given number of decimals; the last decimal rounds a half
// away from zero on the value's shortest decimal form ("12.345" with 2 gives "12.35").
QString format_fixed(double value, int decimals);

// Rounding of reals to whole numbers.
std::int64_t round_half_even(double value);   // Round
std::int64_t trunc_toward_zero(double value); // Trunc
std::int64_t round_half_away(double value);

// Exact rounding of the fraction num / den (den != 0).
std::int64_t div_round_half_even(std::int64_t num, std::int64_t den);
std::int64_t div_trunc(std::int64_t num, std::int64_t den);
std::int64_t div_round_half_away(std::int64_t num, std::int64_t den);
