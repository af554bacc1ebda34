// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/errors.h"
#include "core/number_text.h"
#include "support/case_name.h"

namespace netcost {
namespace {

// Checks the conversions between text and numbers in both directions: floats and 32-bit integers
// read from text, and floats written as text. Tables of cases feed the parameterised tests, which
// turn UTF-8 entries into Text, call the reader and compare the value or the whole error message.
// Single tests cover what a table cannot show, such as the sign of zero. No comparison allows a
// tolerance. Apart from the constant separators below, the tests share no state.
const Separators kComma{};  // comma and no-break space

// One helper for each width, so that a double argument reaches writeFloat as a double. With this
// overload alone, written(0.1) would be widened first and the 64-bit entry would go untested.
std::string written(Extended value) { return toUtf8(writeFloat(value, kComma)); }
std::string written(double value) { return toUtf8(writeFloat(value, kComma)); }

// ---- float reader ----------------------------------------------------------

struct ReadCase {
    const char* text;
    // Written with the L suffix in the tables: a plain 0.1 would be rounded to double first and
    // differ from the value nearest to "0,1".
    long double expected;
};

class FloatReaderAccepts : public ::testing::TestWithParam<ReadCase> {};

TEST_P(FloatReaderAccepts, ReadsTheNearestExtendedValue) {
    const auto& c = GetParam();
    // An exact comparison: a result one unit off in the last place fails. It takes -0 and 0 as
    // equal, so the sign of zero needs signbit in a test of its own.
    EXPECT_EQ(readFloat(fromUtf8(c.text), kComma), c.expected) << c.text;
}

// Blanks around the number are dropped, and digits may be missing on one side of the comma.
// "+2,5e+2" is 2.5 times 100, so 250. Underflow is no error: 1E-5000 reads as 0, while 1E4932
// still lies just below the largest extended value.
INSTANTIATE_TEST_SUITE_P(Texts, FloatReaderAccepts,
                         ::testing::Values(ReadCase{"12,5", 12.5L}, ReadCase{" 7 ", 7.0L}, ReadCase{"\t7\n", 7.0L},
                                           ReadCase{"1E3", 1000.0L}, ReadCase{"1e-3", 0.001L},
                                           ReadCase{"+2,5e+2", 250.0L}, ReadCase{"-0,75", -0.75L},
                                           ReadCase{"1,", 1.0L}, ReadCase{",5", 0.5L}, ReadCase{"0", 0.0L},
                                           ReadCase{"0,1", 0.1L}, ReadCase{"3,33333333333333", 3.33333333333333L},
                                           ReadCase{"123456789012345678901234567890", 123456789012345678901234567890.0L},
                                           ReadCase{"1E-5000", 0.0L}, ReadCase{"1E4932", 1e4932L},
                                           ReadCase{"0,000000000000000000000000000000001", 1e-33L}),
                         netcost::test::ByText());

// More digits than one 64-bit integer holds, read exactly or cut short;
// the ties are halfway between two extended values and go to the even one.
INSTANTIATE_TEST_SUITE_P(
    LongTexts, FloatReaderAccepts,
    ::testing::Values(ReadCase{"18446744073709551617", 18446744073709551616.0L},  // 2^64 + 1, a tie
                      ReadCase{"18446744073709551619", 18446744073709551620.0L},  // 2^64 + 3, a tie
                      ReadCase{"1844674407370955161,9E1", 18446744073709551620.0L},
                      ReadCase{"1099511627776,000000059604644775390625", 1099511627776.0L},  // 2^40 + 2^-24
                      ReadCase{"1099511627776,000000059604644775390626", 1099511627776.00000011920928955078125L},
                      ReadCase{"1099511627776,000000178813934326171875", 1099511627776.0000002384185791015625L},
                      ReadCase{"3,14159265358979323846264338327950288419716939937510",
                               3.14159265358979323846264338327950288419716939937510L},
                      ReadCase{"-1,23456789012345678901234E-40", -1.23456789012345678901234E-40L},
                      ReadCase{"0,00000000002871428571428571428571", 0.00000000002871428571428571428571L},
                      ReadCase{"1,5E-30", 1.5E-30L},
                      ReadCase{"9,9999999999999999999999999999E27", 9.9999999999999999999999999999E27L},
                      ReadCase{"00000000000000000000000000000000000000000000012,5", 12.5L}),
                         netcost::test::ByText());

class FloatReaderRejects : public ::testing::TestWithParam<const char*> {};

// The message must quote the text untrimmed, so a single blank gives "\" \" is an invalid float".
// EXPECT_THROW would check the type alone, hence the try block, where FAIL ends the test if
// nothing was thrown.
TEST_P(FloatReaderRejects, WithTheTextAsRead) {
    const std::string text = GetParam();
    try {
        readFloat(fromUtf8(text), kComma);
        FAIL() << "accepted " << text;
    } catch (const ConversionError& e) {
        EXPECT_EQ(std::string(e.what()), "\"" + text + "\" is an invalid float");
    }
}

// The no-break space is the group separator of kComma and is still refused on reading, as is a
// digit outside 0 to 9. An exponent needs a digit before it and after it.
INSTANTIATE_TEST_SUITE_P(Texts, FloatReaderRejects,
                         ::testing::Values("12.5", "1,2,3", "", " ", ",", "1 2", "abc", "1E", "1E+", "E5", "+",
                                           "-", "1\u00A0000", "0x10", "inf", "nan", "1,5x", "--1", "1e5,", "١"),
                         netcost::test::ByText());

TEST(FloatReader, RejectsTextsOf256CharactersAfterTrimming) {
    const Text digits255(255, U'1');
    // 259 characters in all, but 255 once the four blanks are gone: the limit counts what is left
    // after trimming.
    EXPECT_NO_THROW(readFloat(U"  " + digits255 + U"  ", kComma));
    EXPECT_THROW(readFloat(digits255 + U"1", kComma), ConversionError);
}

TEST(FloatReader, OverflowsBeyondTheExtendedRange) {
    EXPECT_THROW(readFloat(U"1E5000", kComma), ArithmeticError);
    // The largest extended value is about 1.1897E4932, so 1.2E4932 is just beyond it. The negative
    // side must throw as well.
    EXPECT_THROW(readFloat(U"-1,2E4932", kComma), ArithmeticError);
    // Needs no FAIL of its own: the first expectation has already reported a reader that does not
    // throw here.
    try {
        readFloat(U"1E5000", kComma);
    } catch (const ArithmeticError& e) {
        EXPECT_STREQ(e.what(), "Floating point overflow");
    }
}

TEST(FloatReader, RoundsAtTheEndsOfTheRange) {
    // The digits name the largest value to within rounding, so it must come back and not overflow.
    // The next text is larger by more than half a unit in the last place and must throw.
    EXPECT_EQ(readFloat(U"1,18973149535723176503E4932", kComma), std::numeric_limits<long double>::max());
    EXPECT_THROW(readFloat(U"1,1897314953572318E4932", kComma), ArithmeticError);
    // The smallest denormal is about 3.645E-4951. 3.6E-4951 rounds up to it, while 1.8E-4951 is
    // under its half, about 1.823E-4951, and falls to zero.
    EXPECT_EQ(readFloat(U"3,6E-4951", kComma), std::numeric_limits<long double>::denorm_min());
    EXPECT_EQ(readFloat(U"1,8E-4951", kComma), 0.0L);
}

TEST(FloatReader, MessageKeepsEveryCharacterOfTheText) {
    const Text text{U'5', U'\0', U'1'};
    try {
        readFloat(text, kComma);
        FAIL();
    } catch (const ConversionError& e) {
        // Compares message(), as what() is a C string and would end at the NUL. The count of 3
        // keeps the quote, the 5 and the NUL, and the 1 starts a new literal because "\01" would
        // be a single octal escape.
        EXPECT_EQ(e.message(), std::string("\"5\0", 3) + "1\" is an invalid float");
    }
}

TEST(FloatReader, KeepsTheSignOfZeroAndSmallValues) {
    // signbit is needed because -0 compares equal to 0. The second text gets its zero by underflow
    // and must keep the minus too.
    EXPECT_TRUE(std::signbit(readFloat(U"-0", kComma)));
    EXPECT_TRUE(std::signbit(readFloat(U"-1E-6000", kComma)));
    EXPECT_GT(readFloat(U"1E-4940", kComma), 0.0L);  // a denormal
}

TEST(FloatReader, WithAPointLocaleTakesThePoint) {
    const Separators point{U'.', U','};
    EXPECT_EQ(readFloat(U"12.5", point), 12.5L);
    // The comma is the group separator here, and reading refuses it just as it refuses the
    // no-break space under kComma.
    EXPECT_THROW(readFloat(U"1,000", point), ConversionError);
}

TEST(FloatReader, TheFirstSeparatorIsThePointWhereASignCouldStandToo) {
    // A separator that is also a sign reads alike for short and long digit runs.
    const Separators minus{U'-', U'\u00A0'};
    // The minus is taken as the decimal point, so this reads like ",5" and gives 0.5, not -5.
    EXPECT_EQ(readFloat(U"-5", minus), 0.5L);
    EXPECT_EQ(readFloat(U"-12345678901234567890", minus), 0.12345678901234567890L);
    EXPECT_EQ(readFloat(U"5-5", minus), 5.5L);
    EXPECT_THROW(readFloat(U"--5", minus), ConversionError);  // ".-5"
}

TEST(FloatReader, LongDigitRunsAreCorrectlyRounded) {
    // Halfway between two extended values at 1: 1 + 2^-64, then just above it.
    EXPECT_EQ(readFloat(U"1,0000000000000000000542101086242752217003726400434970855712890625", kComma), 1.0L);
    // The two texts differ only in the 64th decimal, so a reader that drops the tail without
    // noting that it was not zero would return 1 for both.
    EXPECT_GT(readFloat(U"1,0000000000000000000542101086242752217003726400434970855712890626", kComma), 1.0L);
}

// ---- integer reader --------------------------------------------------------

struct IntegerCase {
    const char* text;
    std::int32_t expected;
};

class IntegerReaderAccepts : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerReaderAccepts, ReadsTheValue) {
    EXPECT_EQ(readInteger(fromUtf8(GetParam().text)), GetParam().expected) << GetParam().text;
}

// $, x and 0x mark hexadecimal, % binary and & octal: "&17" is 8 + 7 = 15, while "0150" stays
// decimal. Hexadecimal digits may fill all 32 bits, so $FFFFFFFF is -1. The smallest value is
// spelt as a difference because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntegerReaderAccepts,
    ::testing::Values(IntegerCase{"150", 150}, IntegerCase{"0150", 150}, IntegerCase{"  \t42", 42},
                      IntegerCase{"+7", 7}, IntegerCase{"-7", -7}, IntegerCase{"2147483647", 2147483647},
                      IntegerCase{"-2147483648", -2147483647 - 1}, IntegerCase{"$FF", 255}, IntegerCase{"x1f", 31},
                      IntegerCase{"X1F", 31}, IntegerCase{"0x10", 16}, IntegerCase{"0X10", 16},
                      IntegerCase{"%101", 5}, IntegerCase{"&17", 15}, IntegerCase{"$FFFFFFFF", -1},
                      IntegerCase{"$80000000", -2147483647 - 1}, IntegerCase{"-$10", -16}, IntegerCase{"0", 0}),
                         netcost::test::ByText());

class IntegerReaderRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(IntegerReaderRejects, WithTheTextAsRead) {
    const std::string text = GetParam();
    try {
        readInteger(fromUtf8(text));
        FAIL() << "accepted " << text;
    } catch (const ConversionError& e) {
        EXPECT_EQ(std::string(e.what()), "\"" + text + "\" is an invalid integer");
    }
}

// Blanks are skipped in front only: "150 " fails although "  \t42" is read. "$100000000" needs 33
// bits, and "%2" and "&8" hold a digit outside their base.
INSTANTIATE_TEST_SUITE_P(Texts, IntegerReaderRejects,
                         ::testing::Values("", " ", "150 ", "2147483648", "-2147483649", "$100000000", "$", "0x",
                                           "%2", "&8", "1.5", "1,5", "abc", "+-1", "12a", "\u00A0" "1", "99999999999"),
                         netcost::test::ByText());

TEST(IntegerReader, RejectsMoreThan255CharactersWhateverTheyHold) {
    // 252 zeros and three digits make 255 characters, the most allowed. One more zero leaves the
    // value at 150 and is refused all the same.
    EXPECT_EQ(readInteger(Text(252, U'0') + U"150"), 150);
    EXPECT_THROW(readInteger(Text(253, U'0') + U"150"), ConversionError);
}

// ---- float writer ----------------------------------------------------------

struct WriteCase {
    long double value;
    const char* expected;
};

class FloatWriter : public ::testing::TestWithParam<WriteCase> {};

TEST_P(FloatWriter, KeepsFifteenDigits) { EXPECT_EQ(written(GetParam().value), GetParam().expected); }

// Rounding comes before the choice of form: 999999999999999.9 becomes 1E15, and
// 9.9999999999999999e-6 becomes 0,00001. Plain notation runs from 0,00001 to below 1E15. Below 1
// the leading zero counts as one of the fifteen digits, so 1/3 has fourteen threes. Minus zero
// loses its sign. The index keeps names apart where two cases expect the same text.
INSTANTIATE_TEST_SUITE_P(
    Values, FloatWriter,
    ::testing::Values(WriteCase{0.0L, "0"}, WriteCase{-0.0L, "0"}, WriteCase{150.0L, "150"}, WriteCase{2.0L, "2"},
                      WriteCase{12.5L, "12,5"}, WriteCase{0.1L + 0.2L, "0,3"}, WriteCase{1.0L / 3, "0,33333333333333"},
                      WriteCase{500.0L / 150, "3,33333333333333"}, WriteCase{0.00001L, "0,00001"},
                      WriteCase{0.000001L, "1E-6"}, WriteCase{1.5e-7L, "1,5E-7"}, WriteCase{1e15L, "1E15"},
                      WriteCase{1.25e20L, "1,25E20"}, WriteCase{1e14L, "100000000000000"},
                      WriteCase{-12.5L, "-12,5"}, WriteCase{123456789012345.0L, "123456789012345"},
                      WriteCase{12345678901234.56L, "12345678901234,6"}, WriteCase{0.99999999999999999L, "1"},
                      WriteCase{9.999999999999999L, "10"}, WriteCase{2.0L / 3, "0,66666666666667"},
                      WriteCase{0.000012345678901234L, "0,0000123456789"}, WriteCase{1e300L, "1E300"},
                      WriteCase{-1.0L / 3 * 1e-10L, "-3,33333333333333E-11"}, WriteCase{1e4000L, "1E4000"},
                      WriteCase{9.9999999999999999e-6L, "0,00001"}, WriteCase{999999999999999.9L, "1E15"}, WriteCase{1.23456789012345678e-20L, "1,23456789012346E-20"}),
                         [](const auto& info) { return netcost::test::caseName(info.index, info.param.expected); });

TEST(FloatWriter, SixtyFourBitEntryWritesTheSameFormat) {
    EXPECT_EQ(written(3.75), "3,75");
    EXPECT_EQ(written(0.1), "0,1");
    EXPECT_EQ(written(1e-5), "0,00001");
    EXPECT_EQ(written(std::numeric_limits<double>::max()), "1,79769313486232E308");
}

TEST(FloatWriter, UsesTheLocaleSeparator) {
    EXPECT_EQ(toUtf8(writeFloat(12.5L, Separators{U'.', U','})), "12.5");
}

TEST(FloatWriter, WhatItWritesReadsBack) {
    for (long double v : {1.0L / 7, 1e-5L, 123.456L, 1e15L / 3, 7e-300L}) {
        const Text text = writeFloat(v, kComma);
        // Compares texts, not values: fifteen digits cannot hold all of 1/7, so the value read
        // differs from v, yet writing it again must give the same text.
        EXPECT_EQ(writeFloat(readFloat(text, kComma), kComma), text);
    }
}

}  // namespace
}  // namespace netcost
