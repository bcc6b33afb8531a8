/*
 * Checks the fixed date texts in both directions: six written forms of a date, and two parsers
 * that read the display and day-first forms. A date that cannot be written gives empty text, and a
 * text that cannot be read gives an invalid QDate, so neither direction needs exception handling.
 */
#include "core/date_formats.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

struct DateTexts {
    QDate date;
    const char* display;
    const char* userLine;
    const char* dayFirst;
    const char* monthFirst;
    const char* sys;
    const char* iso;
};

class DateFormats : public testing::TestWithParam<DateTexts> {};

TEST_P(DateFormats, EveryForm)
{
    const DateTexts& c = GetParam();
    EXPECT_EQ(core::displayDate(c.date), QLatin1String(c.display));
    EXPECT_EQ(core::userLineDate(c.date), QLatin1String(c.userLine));
    EXPECT_EQ(core::reportDateDayFirst(c.date), QLatin1String(c.dayFirst));
    EXPECT_EQ(core::reportDateMonthFirst(c.date), QLatin1String(c.monthFirst));
    EXPECT_EQ(core::sysDate(c.date), QLatin1String(c.sys));
    EXPECT_EQ(core::isoDate(c.date), QLatin1String(c.iso));
}

TEST_P(DateFormats, DisplayAndDayFirstFormsReadBack)
{
    const DateTexts& c = GetParam();
    // Both forms carry a four-digit year, so they give back the same date; the user line form
    // keeps two digits and loses the century.
    EXPECT_EQ(core::parseDisplayDate(QLatin1String(c.display)), c.date);
    EXPECT_EQ(core::parseDayFirstDate(QLatin1String(c.dayFirst)), c.date);
}

// 5 January and 10 September have days up to 12, where swapping day and month would still give a
// plausible date. The year 2000 shows that a two-digit year keeps its leading zero.
INSTANTIATE_TEST_SUITE_P(Cases, DateFormats, testing::Values(
    DateTexts{QDate(2026, 1, 5), "05-Jan-2026", "05-Jan-26", "05/01/2026", "01/05/2026", "20260105", "2026-01-05"},
    DateTexts{QDate(1999, 12, 31), "31-Dec-1999", "31-Dec-99", "31/12/1999", "12/31/1999", "19991231", "1999-12-31"},
    DateTexts{QDate(2024, 2, 29), "29-Feb-2024", "29-Feb-24", "29/02/2024", "02/29/2024", "20240229", "2024-02-29"},
    DateTexts{QDate(2000, 9, 10), "10-Sep-2000", "10-Sep-00", "10/09/2000", "09/10/2000", "20000910", "2000-09-10"}));

TEST(DateFormatsLocale, IgnoreTheSystemLocale)
{
    const QLocale saved;
    // German month names differ from English ones for March, so code that followed the default
    // locale would fail here.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(core::displayDate(QDate(2026, 3, 5)), QStringLiteral("05-Mar-2026"));
    EXPECT_EQ(core::parseDisplayDate(QStringLiteral("05-Mar-2026")), QDate(2026, 3, 5));
    // The checks above are EXPECT and not ASSERT, so this line is reached even when they fail and
    // later tests do not run under the German locale.
    QLocale::setDefault(saved);
}

TEST(DateFormatsInvalid, GiveEmptyText)
{
    EXPECT_TRUE(core::displayDate(QDate()).isEmpty());
    // QDate(2026, 2, 30) constructs without complaint but is invalid, as February has no such day.
    EXPECT_TRUE(core::sysDate(QDate(2026, 2, 30)).isEmpty());
    EXPECT_TRUE(core::displayMoment(QDateTime()).isEmpty());
}

TEST(DateFormatsMoment, ShowsTheTimeUnlessMidnight)
{
    // A moment at exactly midnight shows as a plain date, so the text cannot tell it from a date
    // without a time.
    EXPECT_EQ(core::displayMoment(QDateTime(QDate(2026, 3, 5), QTime(0, 0))), QStringLiteral("05-Mar-2026"));
    EXPECT_EQ(core::displayMoment(QDateTime(QDate(2026, 3, 5), QTime(14, 3, 9))), QStringLiteral("05-Mar-2026 14:03:09"));
}

struct ParseCase {
    const char* text;
    QDate date;
};

class DisplayDateParse : public testing::TestWithParam<ParseCase> {};

TEST_P(DisplayDateParse, Reads)
{
    EXPECT_EQ(core::parseDisplayDate(QLatin1String(GetParam().text)), GetParam().date) << GetParam().text;
}

// Month names match in upper or lower case but must be the three-letter form. The day takes one or
// two digits, the year exactly four, and outer blanks are ignored. "+5" is refused although a
// general number parser would read it as 5.
INSTANTIATE_TEST_SUITE_P(Cases, DisplayDateParse, testing::Values(
    ParseCase{"05-jan-2026", QDate(2026, 1, 5)},
    ParseCase{"05-JAN-2026", QDate(2026, 1, 5)},
    ParseCase{"5-Aug-2026", QDate(2026, 8, 5)},
    ParseCase{" 05-Jan-2026 ", QDate(2026, 1, 5)},
    ParseCase{"29-Feb-2023", QDate()},
    ParseCase{"00-Jan-2026", QDate()},
    ParseCase{"05-January-2026", QDate()},
    ParseCase{"05-Jam-2026", QDate()},
    ParseCase{"05-Jan-26", QDate()},
    ParseCase{"05/01/2026", QDate()},
    ParseCase{"005-Jan-2026", QDate()},
    ParseCase{"05-Jan-2026-1", QDate()},
    ParseCase{"+5-Jan-2026", QDate()},
    ParseCase{"", QDate()}));

class DayFirstDateParse : public testing::TestWithParam<ParseCase> {};

TEST_P(DayFirstDateParse, Reads)
{
    EXPECT_EQ(core::parseDayFirstDate(QLatin1String(GetParam().text)), GetParam().date) << GetParam().text;
}

// The order is never guessed: 12/13/2026 is refused, not read as 13 December. "-026" has four
// characters and reads as a number, but a year must be four digits.
INSTANTIATE_TEST_SUITE_P(Cases, DayFirstDateParse, testing::Values(
    ParseCase{"5/1/2026", QDate(2026, 1, 5)},
    ParseCase{"13/12/2026", QDate(2026, 12, 13)},
    ParseCase{"12/13/2026", QDate()},
    ParseCase{"31/04/2026", QDate()},
    ParseCase{"05/01/26", QDate()},
    ParseCase{"05-01-2026", QDate()},
    ParseCase{"05/01/-026", QDate()},
    ParseCase{"a5/01/2026", QDate()},
    ParseCase{"", QDate()}));

}  // namespace
