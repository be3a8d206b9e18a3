/*
 * Pins down the exact text that numbers, timers and dates are written as, and which texts the
 * parsers accept or refuse. Most of the tests walk a table of inputs and expected results, so a
 * new case is a new row. Writers and parsers are also checked against each other by reading
 * written text back. The locale test changes process-wide state and has to restore it before it
 * ends.
 */
#include "engine/text/format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

#include "support/has_value.h"

using namespace engine;

TEST(Format, RoundsHalvesToEven) {
    const struct {
        float value;
        int expected;
    } cases[] = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {3.5f, 4},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {2.4999998f, 2},
        {2.5000002f, 3},
        {7.0f, 7},
        {-7.6f, -8},
        {1e20f, std::numeric_limits<int>::max()},
        {-1e20f, std::numeric_limits<int>::min()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToInt(c.value), c.expected) << c.value;
}

// Here ties go away from zero, unlike in RoundToInt, but they are judged on the stored binary
// value: 0.125 is a true tie and gives 0.13, while 0.995 is stored slightly low and gives 0.99. A
// result that rounds to zero loses its minus sign. 1e21 is beyond the int64 range, so its digits
// cannot come from a cast to an integer.
TEST(Format, WritesFixedDecimals) {
    const struct {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {0.283f, 2, "0.28"},
        {1.0, 2, "1.00"},
        {0.125, 2, "0.13"},  // exact half: away from zero
        {-0.125, 2, "-0.13"},
        {2.675, 2, "2.67"},  // 2.675 is 2.67499999... in binary
        {0.995, 2, "0.99"},
        {0.996, 2, "1.00"},
        {9.999, 2, "10.00"},
        {99.5, 0, "100"},
        {2.5, 0, "3"},
        {-0.001, 2, "0.00"},
        {-0.0, 1, "0.0"},
        {1234567.891, 1, "1234567.9"},
        {0.1234567891, 7, "0.1234568"},
        {1e21, 0, "1000000000000000000000"},
        {std::numeric_limits<double>::infinity(), 2, "Infinity"},
        {std::nan(""), 2, "NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fixed(c.value, c.decimals), c.expected) << c.value << " F" << c.decimals;
}

// The padding width counts digits and not the sign, so -5 at width 2 becomes -05, and longer
// numbers are not cut. The smallest int64 has no positive counterpart, so simply negating it to
// get its digits would overflow.
TEST(Format, GroupsAndPadsIntegers) {
    const struct {
        std::int64_t value;
        const char* grouped;
        const char* padded;
    } cases[] = {
        {0, "0", "00"},
        {5, "5", "05"},
        {-5, "-5", "-05"},
        {999, "999", "999"},
        {1234, "1,234", "1234"},
        {-1234567, "-1,234,567", "-1234567"},
        {100000, "100,000", "100000"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808", "-9223372036854775808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Grouped(c.value), c.grouped);
        EXPECT_EQ(Padded(c.value, 2), c.padded);
    }
    // Doubles are rounded before they are grouped: -999999.996 carries into a seventh digit, which
    // needs one more comma.
    EXPECT_EQ(Grouped(1234.5, 0), "1,235");
    EXPECT_EQ(Grouped(-999999.996, 2), "-1,000,000.00");
    EXPECT_EQ(Padded(7, 4), "0007");
}

// Seconds are cut and not rounded, so 75.99 is one minute and 15 seconds. Minutes do not carry
// into hours, so 3600 gives 60:00, and negative or NaN input shows as zero.
TEST(Format, WritesTimerText) {
    const struct {
        double seconds;
        const char* expected;
    } cases[] = {
        {0, "00:00"},   {75.4, "01:15"}, {75.99, "01:15"}, {59.999, "00:59"},
        {600, "10:00"}, {3600, "60:00"}, {-3, "00:00"},    {std::nan(""), "00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimerText(c.seconds), c.expected) << c.seconds;
}

TEST(Format, WritesShortestFloatText) {
    const struct {
        float value;
        const char* expected;
    } cases[] = {
        {0.283f, "0.283"},
        {1.0f, "1"},
        {1.5f, "1.5"},
        {-0.1f, "-0.1"},
        {1e20f, "1e+20"},
        {16777216.0f, "16777216"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortestText(c.value), c.expected);
        // Text of a finite value has to read back as the same float. NaN is left out because it
        // does not equal even itself.
        if (std::isfinite(c.value)) EXPECT_EQ(ParseFloat(ShortestText(c.value)), c.value);
    }
}

// Whitespace around the number and one leading sign are allowed. Any other stray character, or a
// value outside int32, fails the whole parse instead of giving a partial number: 2147483648 is
// just one too large, and the twenty-digit row would not fit 64 bits either.
TEST(Format, ParsesIntegersLikeTheInvariantParser) {
    const struct {
        const char* text;
        std::optional<std::int32_t> expected;
    } cases[] = {
        {"0", 0},
        {" -12 ", -12},
        {"+7", 7},
        {"\t42\n", 42},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"1,000", std::nullopt},
        {"1.0", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"--1", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseInt(c.text), c.expected) << '"' << c.text << '"';
}

// Commas between integer digits are skipped, so 1,000.5 is 1000.5, but one at the front or after
// the decimal point fails. Too large a number gives infinity with its sign and too small a one
// gives 0; neither is an error. The C library spellings "inf" and "0x1p3" are refused.
TEST(Format, ParsesFloatsLikeTheInvariantParser) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* text;
        std::optional<float> expected;
    } cases[] = {
        {"0.283", 0.283f},
        {" -1.5 ", -1.5f},
        {"1,000.5", 1000.5f},
        {"1,000,000", 1e6f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1e3", 1000.0f},
        {"+2.5E-1", 0.25f},
        {"1e40", inf},
        {"-1e400", -inf},
        {"1e-50", 0.0f},
        {"Infinity", inf},
        {"-Infinity", -inf},
        {",5", std::nullopt},
        {"1.000,5", std::nullopt},
        {"1e", std::nullopt},
        {".", std::nullopt},
        {"", std::nullopt},
        {"inf", std::nullopt},
        {"0x1p3", std::nullopt},
        {"1.5f", std::nullopt},
        {"1 000", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseFloat(c.text), c.expected) << '"' << c.text << '"';
    // NaN cannot be a table row, because the equality check there would fail even on a correct
    // parse.
    const std::optional<float> nan = ParseFloat("NaN");
    ASSERT_HAS_VALUE(nan);
    EXPECT_TRUE(std::isnan(*nan));
}

namespace {

// Decimal comma and dot groups, as a German system would have them.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Group sizes are character values and not digits: "\3" means groups of three, whereas "3"
    // would mean groups of 51.
    std::string do_grouping() const override { return "\3"; }
};

}  // namespace

// The facet made with new belongs to the locale that holds it, so nothing here deletes it.
TEST(Format, IgnoresTheProcessLocale) {
    // The C++ global locale always; the C one too when the machine has a German locale installed.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_EQ(Fixed(1.5, 2), "1.50");
    EXPECT_EQ(ShortestText(0.283f), "0.283");
    EXPECT_EQ(ParseFloat("1.5"), 1.5f);
    EXPECT_EQ(ParseFloat("1,000.5"), 1000.5f);
    EXPECT_EQ(Grouped(std::int64_t{1234}), "1,234");
    EXPECT_EQ(Grouped(1234.5, 1), "1,234.5");
    // Both locales are process-wide, so leaving either changed would affect whatever test runs
    // next.
    std::setlocale(LC_ALL, "C");
    std::locale::global(before);
}

TEST(Format, WritesDatePatterns) {
    // 2026-12-29 08:15:00.1234567 at UTC+07:00, from its UTC instant.
    const std::int64_t instant = std::int64_t{1'798'506'900} * 10'000'000 + 1'234'567;
    // A tick is 100 ns, hence ten million to a second, and the offset is given in minutes: 7 * 60
    // for +07:00.
    const CalendarTime local = CalendarFromUnixTicks(instant, 7 * 60);
    EXPECT_EQ(DateStamp(local), "20261229");
    EXPECT_EQ(ClockText(local), "08:15:00.123");
    EXPECT_EQ(RoundTripText(local), "2026-12-29T08:15:00.1234567+07:00");
    EXPECT_EQ(SortableText(local), "2026-12-29 08:15:00Z");
    EXPECT_EQ(UnixTicks(local), instant);

    // An offset of -150 minutes puts the epoch at 21:30 on the evening before, and it has to be
    // written as -02:30.
    const CalendarTime west = CalendarFromUnixTicks(0, -150);
    EXPECT_EQ(RoundTripText(west), "1969-12-31T21:30:00.0000000-02:30");
    EXPECT_EQ(UnixTicks(west), 0);
    EXPECT_EQ(DateStamp(CalendarFromUnixTicks(-1, 0)), "19691231");  // before the epoch rounds down, not toward zero
    // The year 2000 is divisible by 400, so it has a 29 February although most century years do
    // not.
    EXPECT_EQ(DateStamp(CalendarFromUnixTicks(std::int64_t{951'782'400} * 10'000'000, 0)), "20000229");
}

TEST(Format, ReadsRoundTripTextBack) {
    for (const char* text : {"2026-12-29T08:15:00.1234567+07:00", "1969-12-31T21:30:00.0000000-02:30",
                             "2024-02-29T23:59:59.9999999+00:00"}) {
        const auto parsed = ParseRoundTrip(text);
        ASSERT_HAS_VALUE(parsed) << text;
        EXPECT_EQ(RoundTripText(*parsed), text);
    }
    // Z is read as offset zero but written back as +00:00, so this text would fail the loop above.
    const auto utc = ParseRoundTrip("2026-01-02T03:04:05.0000006Z");
    ASSERT_HAS_VALUE(utc);
    EXPECT_EQ(RoundTripText(*utc), "2026-01-02T03:04:05.0000006+00:00");
    // Apart from the empty text, each row breaks one rule: 29 February in a common year, hour 24,
    // three fraction digits, a space for the T, no offset, a one-digit offset hour.
    for (const char* bad :
         {"2026-02-29T00:00:00.0000000+00:00", "2026-12-29T24:00:00.0000000+00:00", "2026-12-29T08:15:00.123+07:00",
          "2026-12-29 08:15:00.1234567+07:00", "2026-12-29T08:15:00.1234567", "2026-12-29T08:15:00.1234567+7:00", ""})
        EXPECT_FALSE(ParseRoundTrip(bad)) << bad;
}
