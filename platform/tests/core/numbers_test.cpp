/*
 * Pins down how numbers are rounded, written as text and read back. The rounding tests run values
 * on and near a tie through the different rounding functions, on doubles and on integer fractions.
 * The text tests first switch the process to a comma-decimal locale, then expect the same
 * point-decimal output and input. Two parsers of whole numbers are covered: str_to_int gives an
 * empty optional for bad text, while int_from_text throws a PlatformError and keeps to 32 bits.
 */
#include "platform/core/numbers.h"

#include "platform/core/errors.h"

#include <gtest/gtest.h>
#include <clocale>
#include <limits>
#include <optional>

// 2.5 tells the three rules apart: half-even gives 2, truncation 2, half-away 3. The negative rows
// check symmetry around zero: -1.5 gives -2, -1 and -2.
TEST(Rounding, HalfEvenTruncAndHalfAway) {
    struct Case { double v; long even, trunc, away; };
    const Case cases[] = {{0.5, 0, 0, 1},   {1.5, 2, 1, 2},   {2.5, 2, 2, 3}, {-0.5, 0, 0, -1},
                          {-1.5, -2, -1, -2}, {-2.7, -3, -2, -3}, {3.49, 3, 3, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(round_half_even(c.v), c.even) << c.v;
        EXPECT_EQ(trunc_toward_zero(c.v), c.trunc) << c.v;
        EXPECT_EQ(round_half_away(c.v), c.away) << c.v;
    }
}

TEST(Rounding, ExactFractions) {
    EXPECT_EQ(div_round_half_even(5, 2), 2);
    EXPECT_EQ(div_round_half_even(7, 2), 4);
    EXPECT_EQ(div_round_half_even(-5, 2), -2);
    EXPECT_EQ(div_round_half_even(-7, 2), -4);
    EXPECT_EQ(div_round_half_away(5, 2), 3);
    EXPECT_EQ(div_round_half_away(-5, 2), -3);
    // The sign may come from the divisor: 5 / -2 is -2.5, a tie that goes away from zero to -3.
    EXPECT_EQ(div_round_half_away(5, -2), -3);
    EXPECT_EQ(div_trunc(-7, 2), -3);
    // 3 * 4000 / 1274 is 9.419..., and 637 * 2 / 1274 exactly 1
    EXPECT_EQ(div_round_half_even(3 * 4000, 1274), 9);
    // Exactly one half, so the tie goes to the even neighbour 0, not to 1.
    EXPECT_EQ(div_round_half_even(637, 1274), 0);
}

TEST(NumberText, CLocaleWhateverTheUserLocale) {
    std::setlocale(LC_ALL, "fr_FR.UTF-8");  // may be missing: the test holds either way
    EXPECT_EQ(float_to_str(0.3), "0.3");
    EXPECT_EQ(float_to_str(-45), "-45");
    EXPECT_EQ(float_to_str(1e20), "1E20");
    // The sum is stored as about 0.30000000000000004, so the text must be rounded to fewer than 17
    // digits.
    EXPECT_EQ(float_to_str(0.1 + 0.2), "0.3");
    EXPECT_EQ(float_to_str(1.5e-7), "1.5E-7");
    EXPECT_EQ(float_to_str(123456.789), "123456.789");
    EXPECT_EQ(format_fixed(12.5, 2), "12.50");
    EXPECT_EQ(format_fixed(12.345, 2), "12.35");
    EXPECT_EQ(format_fixed(-0.125, 2), "-0.13");
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ(format_fixed(-0.001, 2), "0.00");
    // The double nearest 9.995 lies slightly below it, so rounding its exact binary value would
    // give 9.99.
    EXPECT_EQ(format_fixed(9.995, 2), "10.00");
    EXPECT_EQ(str_to_float(" 2.5 ").value(), 2.5);
    EXPECT_FALSE(str_to_float("2,5"));
    EXPECT_FALSE(str_to_float("abc"));
    EXPECT_EQ(str_to_int("-12").value(), -12);
    EXPECT_EQ(str_to_int("$FF").value(), 255);
    EXPECT_FALSE(str_to_int("12a"));
    EXPECT_FALSE(str_to_int(""));
    // The locale belongs to the whole process, so it is put back for the tests that run after this
    // one.
    std::setlocale(LC_ALL, "C");
}

TEST(NumberText, WholeNumberOfAControlFitsIn32Bits) {
    EXPECT_EQ(int_from_text(" 600 "), 600);
    EXPECT_EQ(int_from_text("-2147483648"), -2147483648LL);
    EXPECT_EQ(int_from_text("2147483647"), 2147483647);
    for (const char* bad : {"", "abc", "12px", "2147483648", "-2147483649", "99999999999"}) {
        try {
            int_from_text(QString::fromLatin1(bad));
            // Reached only if nothing was thrown; it records the failure without leaving the loop,
            // so the remaining texts are still tried.
            ADD_FAILURE() << bad << " was accepted";
        } catch (const PlatformError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(QString::fromLatin1(bad)));
        }
    }
}

// The limits are those of 64 bits. $8000000000000000 is 2^63, one past the maximum, and must be
// refused, not wrapped round to a negative number. A sign and a dollar do not combine, in either
// order.
TEST(NumberText, WholeNumberIsASignAndDigitsOrDollarAndHexDigits) {
    struct Case { const char* text; std::optional<std::int64_t> value; };
    const Case cases[] = {
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"+7", 7},
        {"$1f", 31},
        {"$7FFFFFFFFFFFFFFF", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775809", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"$8000000000000000", std::nullopt},
        {"$-5", std::nullopt},
        {"-$-5", std::nullopt},
        {"-$1F", std::nullopt},
        {"$0x1F", std::nullopt},
        {"$+1F", std::nullopt},
        {"$ 1F", std::nullopt},
        {"$", std::nullopt},
        {"-", std::nullopt},
        {"- 5", std::nullopt},
        {"1 2", std::nullopt},
        {"\xd9\xa3", std::nullopt},  // an Arabic-Indic digit
    };
    // Comparing optionals checks both outcomes at once: an empty one equals only another empty
    // one, so a refused text cannot pass for 0.
    for (const Case& c : cases) EXPECT_EQ(str_to_int(QString::fromUtf8(c.text)), c.value) << c.text;
}
