#include "report/render/value_format.h"

#include <QLocale>

#include <vector>

#include <gtest/gtest.h>

namespace report {
namespace {

core::Decimal number(const char* text)
{
    return *core::Decimal::parse(text);
}

TEST(ValueFormat, ShowsValuesAsTheirFieldsAsk)
{
    const struct {
        Value value;
        const char* format;
        bool blankWhenZero;
        const char* shown;
    } cases[] = {
        {number("1234.5"), "#,##0.00", false, "1,234.50"},
        {number("1234.5"), "amount", false, "1,234.50"},
        {number("1234.5"), "0.0", false, "1234.5"},
        {number("12.5"), "", false, "12.5"},
        {number("0"), "#,##0.00", true, ""},
        {number("0.0001"), "#,##0.00", true, ""},
        {number("-0.0049"), "#,##0.00", true, ""},
        {number("0.005"), "#,##0.00", true, "0.01"},
        {number("-0.005"), "#,##0.00", true, "-0.01"},
        {number("0.4"), "#,##0", true, ""},
        {number("0.5"), "#,##0", true, "1"},
        {number("0.0001"), "0.0000", true, "0.0001"},
        {number("0.04"), "0", true, ""},
        {number("0.4"), "", true, "0.4"},
        {number("0"), "", true, ""},
        {Value(), "#,##0.00", false, ""},
        {Value("JV"), "", false, "JV"},
        {Value("2026-03-05"), "dd-MMM-yyyy", false, "05-Mar-2026"},
        {Value(QString::fromUtf8("\u0662\u0660\u0662\u0666-\u0660\u0663-\u0660\u0665")), "dd-MMM-yyyy", false,
         "05-Mar-2026"},
        {Value("not a date"), "dd-MMM-yyyy", false, "not a date"},
        {Value(QDate(2026, 3, 5)), "dd/MM/yyyy", false, "05/03/2026"},
        {Value(QDateTime(QDate(2026, 3, 5), QTime(14, 30))), "dd-MMM-yyyy HH:mm", false, "05-Mar-2026 14:30"},
    };
    for (const auto& c : cases) {
        const QString format = QString::fromUtf8(c.format);
        EXPECT_EQ(ValueFormat(format, c.blankWhenZero).text(c.value), QString::fromUtf8(c.shown))
            << c.format << " " << c.value.toText().toStdString();
        EXPECT_EQ(formatValue(c.value, format, c.blankWhenZero), QString::fromUtf8(c.shown)) << c.format;
    }
}

// One field shows many days: more than it keeps formatted, each right.
TEST(ValueFormat, DatesStayRightPastTheDaysItKeeps)
{
    const ValueFormat format(QStringLiteral("dd-MMM-yyyy"));
    const QLocale english(QLocale::English);
    const QDate first(2020, 1, 1);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 9000; ++i) {
            const QDate day = first.addDays(i);
            ASSERT_EQ(format.text(Value(day)), english.toString(day, QStringLiteral("dd-MMM-yyyy"))) << i;
        }
    }
}

// Dates read as texts (SQLite's), shared row after row as a column's
// recurring texts are, or each made anew: every one shown as its own day.
TEST(ValueFormat, DateTextsStayRightWhetherSharedOrNot)
{
    const ValueFormat format(QStringLiteral("dd-MMM-yyyy"));
    const QLocale english(QLocale::English);
    const QDate first(2020, 1, 1);
    std::vector<QString> shared;
    for (int i = 0; i < 300; ++i)
        shared.push_back(first.addDays(i).toString(Qt::ISODate));
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 0; i < 3000; ++i) {
            const QDate day = first.addDays(i % 300);
            const QString expected = english.toString(day, QStringLiteral("dd-MMM-yyyy"));
            ASSERT_EQ(format.text(Value(shared[std::size_t(i % 300)])), expected) << i;
            ASSERT_EQ(format.text(Value(day.toString(Qt::ISODate))), expected) << i;
            ASSERT_EQ(format.text(Value(QStringLiteral("not a date"))), QStringLiteral("not a date"));
        }
    }
    // A text emptied and filled again in place is read anew.
    QString reused = QStringLiteral("2026-03-05");
    reused.detach();
    EXPECT_EQ(format.text(Value(reused)), QStringLiteral("05-Mar-2026"));
    reused.replace(9, 1, u'6');
    EXPECT_EQ(format.text(Value(reused)), QStringLiteral("06-Mar-2026"));
}

}  // namespace
}  // namespace report
