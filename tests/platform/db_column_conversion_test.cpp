/*
 * Compares the direct conversions of a database cell to a decimal with the conversion through
 * QVariant, which serves as the reference. The inputs sit at the limits of range, rounding and
 * text format, where two paths could drift apart.
 */
#include "platform/db/column_conversion.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A cell handed over as a number or a text reads as the same decimal as through its QVariant.
TEST(DbColumnConversion, CellsReadAsTheirQVariantsRead)
{
    // Times 10000, for four decimal places, 922337203685477 still fits 64 bits and the next number
    // does not.
    const std::int64_t wholes[] = {0, -7, 123456789, std::numeric_limits<std::int64_t>::max() / 10000,
                                   std::numeric_limits<std::int64_t>::max() / 10000 + 1,
                                   std::numeric_limits<std::int64_t>::min()};
    for (const std::int64_t whole : wholes)
        EXPECT_EQ(db::wholeToDecimal(whole), db::toDecimal(QVariant(qlonglong(whole)))) << whole;
    EXPECT_EQ(db::wholeToDecimal(-7), core::Decimal(-7));
    EXPECT_FALSE(db::wholeToDecimal(std::numeric_limits<std::int64_t>::min()));

    const double reals[] = {0.0, 0.1 + 0.2, -2.5, 1.23456789, 5e11, 1e300};
    for (const double real : reals)
        EXPECT_EQ(db::realToDecimal(real), db::toDecimal(QVariant(real))) << real;
    // Results are rounded to four places, which removes the binary remainder of 0.1 + 0.2.
    EXPECT_EQ(db::realToDecimal(0.1 + 0.2), core::Decimal::parse("0.3"));
    EXPECT_EQ(db::realToDecimal(1.23456789), core::Decimal::parse("1.2346"));
    EXPECT_FALSE(db::realToDecimal(1e300));

    // Both paths must agree on refusals too, such as "abc", and on non-breaking spaces around a
    // number.
    for (const char* text : {"12.5000", " -3 ", "1e3", "abc", "", "0.30000000000000004", "\u00a012\u00a0", "12 \u20ac"}) {
        const QByteArray utf8(text);
        EXPECT_EQ(db::textToDecimal(utf8.constData(), utf8.size()), db::toDecimal(QVariant(QString::fromUtf8(utf8))))
            << text;
    }
}

}  // namespace
