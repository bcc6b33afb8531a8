/*
 * Checks that dates and timestamps mean the same on both backends: stored and read back, compared
 * in WHERE clauses, subtracted, and taken from the server's clock. The fixture makes one table
 * with a date and a timestamp column. Its helpers name a document after its own date, so that a
 * result list reads as the dates found. The cases sit at month ends, year ends, leap days and
 * midnight, where a shift by one day or a lost fraction would show.
 */
#include "support/backend_fixture.h"

#include "platform/db/dialect.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using testsupport::BackendTest;

// A text that is no ISO date gives an invalid QDate, not an error, so a slip in a test's literal
// shows up later as a mismatch.
QDate day(const char* iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// The format takes texts with and without milliseconds. With no zone in the text, the result is in
// local time.
QDateTime moment(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs);
}

class DbDates : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // Both a skip and a fatal failure in the base SetUp come back here, and the table needs a
        // working connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        db::execute(connection(), QStringLiteral("CREATE TABLE Docs (DocNo TEXT, DocDate DATE, AuditTime TIMESTAMP)"));
    }

    // AuditTime is not set and stays NULL.
    void addDocs(const std::vector<const char*>& dates)
    {
        db::Query insert(connection(), QStringLiteral("INSERT INTO Docs (DocNo, DocDate) VALUES (?, ?)"));
        for (const char* date : dates)
            insert.exec({QString::fromLatin1(date), day(date)});
    }

    // The condition is pasted into the SQL, its values are bound. The order by DocDate lets the
    // range test compare whole lists; the timestamp test leaves DocDate NULL and expects a single
    // row each time.
    QStringList docNos(const QString& where, const std::vector<db::Value>& params)
    {
        db::Query query(connection(), QStringLiteral("SELECT DocNo FROM Docs WHERE %1 ORDER BY DocDate").arg(where));
        query.exec(params);
        QStringList found;
        while (query.next())
            found << query.text(QStringLiteral("DocNo"));
        return found;
    }
};

TEST_P(DbDates, DatesAndTimestampsRoundTrip)
{
    const char* dates[] = {"2023-12-31", "2024-01-01", "2024-02-29", "2024-03-01", "1999-12-31", "2100-01-01"};
    const char* moments[] = {"2024-01-31T23:59:59", "2024-02-01T00:00:00", "2024-06-15T12:34:56.789",
                             "2023-12-31T23:59:59.999"};
    // Both queries are prepared once and run again with new values; a result left over from the
    // run before would show up as the wrong date.
    db::Query insert(connection(), QStringLiteral("INSERT INTO Docs (DocNo, DocDate, AuditTime) VALUES (?, ?, ?)"));
    db::Query read(connection(), QStringLiteral("SELECT DocDate, AuditTime FROM Docs WHERE DocNo = ?"));
    for (const char* date : dates) {
        insert.exec({QString::fromLatin1(date), day(date), db::Value()});
        read.exec({QString::fromLatin1(date)});
        ASSERT_TRUE(read.next());
        EXPECT_EQ(read.date(QStringLiteral("DocDate")), day(date)) << date;
        // A date read as a timestamp is the start of that day in local time.
        EXPECT_EQ(read.dateTime(QStringLiteral("DocDate")), day(date).startOfDay()) << date;
    }
    for (const char* iso : moments) {
        insert.exec({QString::fromLatin1(iso), db::Value(), moment(iso)});
        read.exec({QString::fromLatin1(iso)});
        ASSERT_TRUE(read.next());
        EXPECT_EQ(read.dateTime(QStringLiteral("AuditTime")), moment(iso)) << iso;
        // A timestamp read as a date drops the time and does not round: one millisecond before
        // midnight on 31 December is still 31 December.
        EXPECT_EQ(read.date(QStringLiteral("AuditTime")), moment(iso).date()) << iso;
    }
}

// BETWEEN includes both ends, so 1 to 29 February 2024 finds both of those days but neither 31
// January nor 1 March. A date stored with a time or a zone shift would fall out at one of the
// ends.
TEST_P(DbDates, DateRangesHoldAcrossMonthAndYearEnds)
{
    addDocs({"2023-12-30", "2023-12-31", "2024-01-01", "2024-01-31", "2024-02-01", "2024-02-29", "2024-03-01"});
    const struct {
        const char* where;
        std::vector<db::Value> params;
        QStringList expected;
    } cases[] = {
        {"DocDate BETWEEN ? AND ?", {day("2023-12-31"), day("2024-01-31")}, {"2023-12-31", "2024-01-01", "2024-01-31"}},
        {"DocDate BETWEEN ? AND ?", {day("2024-02-01"), day("2024-02-29")}, {"2024-02-01", "2024-02-29"}},
        {"DocDate < ?", {day("2024-01-01")}, {"2023-12-30", "2023-12-31"}},
        {"DocDate >= ?", {day("2024-02-29")}, {"2024-02-29", "2024-03-01"}},
        {"DocDate = ?", {day("2024-01-31")}, {"2024-01-31"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(docNos(QString::fromLatin1(c.where), c.params), c.expected) << c.where;
}

// Midnight itself belongs to neither result, as both comparisons are strict. The row one
// millisecond later must still be found, which fails if the fraction is cut off on storing or on
// binding.
TEST_P(DbDates, TimestampsCompareToTheMillisecond)
{
    db::Query insert(connection(), QStringLiteral("INSERT INTO Docs (DocNo, AuditTime) VALUES (?, ?)"));
    for (const char* iso : {"2023-12-31T23:59:59.500", "2024-01-01T00:00:00", "2024-01-01T00:00:00.001"})
        insert.exec({QString::fromLatin1(iso), moment(iso)});
    EXPECT_EQ(docNos(QStringLiteral("AuditTime < ?"), {moment("2024-01-01T00:00:00")}),
              QStringList{"2023-12-31T23:59:59.500"});
    EXPECT_EQ(docNos(QStringLiteral("AuditTime > ?"), {moment("2024-01-01T00:00:00")}),
              QStringList{"2024-01-01T00:00:00.001"});
}

// The result is the end minus the start, so it is negative when the dates are reversed. From 31
// January to 1 March 2024 it is 1 + 29 = 30 days because of the leap day. The last case spans two
// hours but crosses midnight and counts as 1, so full periods of 24 hours are not what is counted.
TEST_P(DbDates, DaysBetweenCountsCalendarDays)
{
    const struct {
        db::Value from;
        db::Value to;
        int days;
    } cases[] = {
        {day("2024-01-31"), day("2024-03-01"), 30},
        {day("2023-12-31"), day("2024-01-01"), 1},
        {day("2024-03-01"), day("2024-02-28"), -2},
        {day("2023-02-28"), day("2023-03-01"), 1},
        {day("2024-05-05"), day("2024-05-05"), 0},
        {moment("2024-01-01T23:00:00"), moment("2024-01-02T01:00:00"), 1},
    };
    // The dialect builds its expression around any two operands; placeholders are used here so
    // that dates and timestamps can be bound to the same text.
    const QString sql = QStringLiteral("SELECT %1").arg(
        connection().dialect().daysBetween(QStringLiteral("?"), QStringLiteral("?")));
    for (const auto& c : cases)
        EXPECT_EQ(db::scalar(connection(), sql, {c.from, c.to}).toInt(), c.days);
}

TEST_P(DbDates, CurrentDateAndTimestampAreLocal)
{
    const auto& dialect = connection().dialect();
    // Wide enough for clock drift, narrow enough to catch UTC in place of local time.
    constexpr int kSlackSeconds = 120;
    // The window is opened before the query and closed after it, so the time the query itself
    // takes cannot make the test fail.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-kSlackSeconds);
    db::Query now(connection(), QStringLiteral("SELECT %1 AS Today, %2 AS Now")
                                    .arg(dialect.currentDate(), dialect.currentTimestamp()));
    now.exec();
    ASSERT_TRUE(now.next());
    const QDateTime after = QDateTime::currentDateTime().addSecs(kSlackSeconds);
    const QDateTime serverNow = now.dateTime(QStringLiteral("Now"));
    EXPECT_GE(serverNow, before);
    EXPECT_LE(serverNow, after);
    // Midnight may fall inside the window, so the day at either end of it is accepted.
    EXPECT_TRUE(now.date(QStringLiteral("Today")) == before.date() || now.date(QStringLiteral("Today")) == after.date());
}

KESTRIX_BOTH_BACKENDS(DbDates);

}  // namespace
