/*
 * Checks that values bound to and read from db::Query survive unchanged on both backends, and that
 * wrong use throws core::Error. Each test starts from an empty Ledger table made by the fixture,
 * writes rows through bound parameters and reads them back by column name or index. Between them
 * they cover text, exact decimals, large integers, flags, NULLs and bytes, then statement reuse,
 * column lookup and misuse. A query must be executed and advanced with next() before its columns
 * can be read.
 */
#include "support/backend_fixture.h"

#include "core/error.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

namespace {

using core::Decimal;
using testsupport::BackendTest;

// Dereferences the parse result unchecked, so pass only literals that are valid decimals.
Decimal decimal(const char* text)
{
    return *Decimal::parse(std::string_view(text));
}

class DbQuery : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Plain CREATE TABLE fails if Ledger exists, so each test needs a database without it. The
        // four decimal places of Amount set the scale that the sums are expected to show.
        db::execute(connection(), QStringLiteral("CREATE TABLE Ledger (Id INTEGER, Name TEXT, Amount NUMERIC(19,4), "
                                                 "Qty BIGINT, Posted INTEGER, DocDate DATE)"));
    }
};

TEST_P(DbQuery, BoundTextSurvivesExactlyAndStaysAValue)
{
    // Quotes, placeholders, SQL fragments, backslashes, outer spaces, right-to-left scripts and
    // characters beyond 16 bits would each be damaged by careless quoting, trimming or conversion.
    // The texts are all different, so a search by name finds exactly one row.
    const QString texts[] = {
        QStringLiteral("O'Brien & Sons"),
        QStringLiteral("say \"hi\""),
        QStringLiteral("what?"),
        QStringLiteral("? and ?"),
        QStringLiteral("'; DROP TABLE Ledger; --"),
        QStringLiteral("\" OR 1=1 --"),
        QStringLiteral("کراچی میں خوش آمدید"),
        QStringLiteral("مرحبا بالعالم"),
        QStringLiteral("💰📈 profit"),
        QStringLiteral("C:\\path\\new"),
        QStringLiteral("  padded  "),
        QStringLiteral(""),
    };
    db::Query insert(connection(), QStringLiteral("INSERT INTO Ledger (Id, Name) VALUES (?, ?)"));
    int id = 0;
    for (const QString& text : texts)
        insert.exec({++id, text});

    db::Query find(connection(), QStringLiteral("SELECT Id, Name FROM Ledger WHERE Name = ?"));
    // Restarted so that the ids read back follow the order of insertion.
    id = 0;
    for (const QString& text : texts) {
        find.exec({text});
        ASSERT_TRUE(find.next()) << text.toStdString();
        EXPECT_EQ(find.integer(QStringLiteral("Id")), ++id);
        EXPECT_EQ(find.text(QStringLiteral("Name")), text);
        // Matters for the last text: an empty string has to be stored as empty, not as NULL.
        EXPECT_FALSE(find.isNull(QStringLiteral("Name")));
        EXPECT_FALSE(find.next());
    }
    // Also shows that the bound DROP TABLE text was stored as data, since the table still holds
    // every row.
    EXPECT_EQ(db::scalar(connection(), QStringLiteral("SELECT COUNT(*) FROM Ledger")).toInt(), std::size(texts));
}

TEST_P(DbQuery, NumericsRoundTripExactly)
{
    // Values such as 0.1 have no exact binary form, and the longest ones have 15 or 16 significant
    // digits, so rounding on the way in or out would show in the comparison.
    const Decimal amounts[] = {decimal("0.1"),     decimal("0.2"),        decimal("123456789012.3456"),
                               decimal("-98765.4321"), decimal("-0.0001"), decimal("0"),
                               decimal("5"),       decimal("99999999.9999"), decimal("99999999999.9999")};
    db::Query insert(connection(), QStringLiteral("INSERT INTO Ledger (Id, Amount) VALUES (?, ?)"));
    int id = 0;
    for (const Decimal amount : amounts)
        insert.exec({++id, amount});
    db::Query read(connection(), QStringLiteral("SELECT Amount FROM Ledger WHERE Id = ?"));
    id = 0;
    for (const Decimal amount : amounts) {
        read.exec({++id});
        ASSERT_TRUE(read.next());
        EXPECT_EQ(read.decimal(QStringLiteral("Amount")), amount) << amount.toString().toStdString();
        // Reads the same cell by index, which must agree with the read by name.
        EXPECT_EQ(read.decimal(0), amount) << amount.toString().toStdString();
    }
}

TEST_P(DbQuery, SumsInSqlReadAsExactDecimals)
{
    // The sums are compared as text, so trailing zeros count: 0.1 + 0.2 must read "0.3000", and
    // -10.005 + 10 must read "-0.0050". Binary addition of 0.1 and 0.2 would give slightly more
    // than 0.3.
    const struct {
        std::vector<const char*> amounts;
        const char* sum;
    } cases[] = {
        {{"0.1", "0.2"}, "0.3000"},
        {{"0.1", "0.1", "0.1"}, "0.3000"},
        {{"123456789012.3456", "-0.0456"}, "123456789012.3000"},
        {{"-10.005", "10"}, "-0.0050"},
    };
    db::Query insert(connection(), QStringLiteral("INSERT INTO Ledger (Id, Amount) VALUES (?, ?)"));
    db::Query sum(connection(), QStringLiteral("SELECT SUM(Amount) AS Total FROM Ledger WHERE Id = ?"));
    int group = 0;
    for (const auto& c : cases) {
        // Each case files its amounts under an Id of its own, so the WHERE clause adds up that
        // case alone.
        ++group;
        for (const char* amount : c.amounts)
            insert.exec({group, decimal(amount)});
        sum.exec({group});
        ASSERT_TRUE(sum.next());
        EXPECT_EQ(sum.decimal(QStringLiteral("Total")).toString(), QString::fromLatin1(c.sum));
    }
}

TEST_P(DbQuery, IntegersAndFlagsRoundTrip)
{
    const std::int64_t big = (std::int64_t(1) << 53) + 1;  // beyond a double's exact range
    db::execute(connection(), QStringLiteral("INSERT INTO Ledger (Id, Qty, Posted) VALUES (?, ?, ?)"),
                {1, big, true});
    db::execute(connection(), QStringLiteral("INSERT INTO Ledger (Id, Qty, Posted) VALUES (?, ?, ?)"),
                {2, -big, false});
    db::Query read(connection(), QStringLiteral("SELECT Qty, Posted FROM Ledger ORDER BY Id"));
    read.exec();
    ASSERT_TRUE(read.next());
    // Had the value passed through a double, 9007199254740993 would come back as 9007199254740992.
    EXPECT_EQ(read.integer(QStringLiteral("Qty")), big);
    EXPECT_TRUE(read.flag(QStringLiteral("Posted")));
    // Posted is an INTEGER column, so a bound true is stored as 1 and can be read as a flag or as
    // a number.
    EXPECT_EQ(read.integer(QStringLiteral("Posted")), 1);
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.integer(QStringLiteral("Qty")), -big);
    EXPECT_FALSE(read.flag(QStringLiteral("Posted")));
    EXPECT_EQ(read.integer(QStringLiteral("Posted")), 0);
}

TEST_P(DbQuery, NullsReadAsEmptyValues)
{
    // An invalid QDate must be bound as NULL, just like an empty db::Value.
    db::execute(connection(), QStringLiteral("INSERT INTO Ledger (Id, Name, Amount, Qty, Posted, DocDate) "
                                             "VALUES (?, ?, ?, ?, ?, ?)"),
                {1, db::Value(), db::Value(), db::Value(), db::Value(), QDate()});
    db::Query read(connection(), QStringLiteral("SELECT * FROM Ledger"));
    read.exec();
    ASSERT_TRUE(read.next());
    for (const char* column : {"Name", "Amount", "Qty", "Posted", "DocDate"})
        EXPECT_TRUE(read.isNull(QString::fromLatin1(column))) << column;
    // Reading a NULL does not throw but gives the type's empty value, so only isNull() can tell a
    // NULL quantity from a stored 0.
    EXPECT_EQ(read.text(QStringLiteral("Name")), QString());
    EXPECT_EQ(read.decimal(QStringLiteral("Amount")), Decimal());
    EXPECT_EQ(read.integer(QStringLiteral("Qty")), 0);
    EXPECT_FALSE(read.flag(QStringLiteral("Posted")));
    EXPECT_FALSE(read.date(QStringLiteral("DocDate")).isValid());
}

TEST_P(DbQuery, BytesRoundTrip)
{
    // The two backends name their binary column type differently; the rest of the test is the same
    // for both.
    const QString type = backend() == db::Backend::SQLite ? QStringLiteral("BLOB") : QStringLiteral("BYTEA");
    db::execute(connection(), QStringLiteral("CREATE TABLE Pictures (Data %1)").arg(type));
    // The length is given because the data begins with a zero byte, at which a C string would end.
    // The quotes, question mark and backslash would upset a value pasted into the SQL.
    const QByteArray data("\x00\x01\xff'\"?\\", 7);
    db::execute(connection(), QStringLiteral("INSERT INTO Pictures (Data) VALUES (?)"), {data});
    db::Query read(connection(), QStringLiteral("SELECT Data FROM Pictures"));
    read.exec();
    ASSERT_TRUE(read.next());
    // Asked for in lower case although the table says Data, as PostgreSQL reports the folded name.
    EXPECT_EQ(read.bytes(QStringLiteral("data")), data);
}

TEST_P(DbQuery, PreparedStatementRunsAgainWithNewValues)
{
    db::Query insert(connection(), QStringLiteral("INSERT INTO Ledger (Id, Name) VALUES (?, ?)"));
    for (int id = 1; id <= 3; ++id) {
        insert.exec({id, QStringLiteral("row %1").arg(id)});
        EXPECT_EQ(insert.rowsAffected(), 1);
    }
    db::Query update(connection(), QStringLiteral("UPDATE Ledger SET Name = ? WHERE Id > ?"));
    // Id > 1 matches rows 2 and 3, and the next run, with Id > 2, only row 3. The count must
    // belong to the latest run and not add up.
    EXPECT_EQ(update.exec({QStringLiteral("late"), 1}).rowsAffected(), 2);
    EXPECT_EQ(update.exec({QStringLiteral("later"), 2}).rowsAffected(), 1);
    EXPECT_EQ(db::scalar(connection(), QStringLiteral("SELECT Name FROM Ledger WHERE Id = ?"), {3}).toString(),
              QStringLiteral("later"));
}

TEST_P(DbQuery, ColumnsAreFoundWhateverTheCase)
{
    db::execute(connection(), QStringLiteral("INSERT INTO Ledger (Id, Name) VALUES (?, ?)"), {7, QStringLiteral("x")});
    // PostgreSQL reports this unquoted alias as customerid while SQLite keeps its capitals, so
    // lookup by name has to ignore case.
    db::Query read(connection(), QStringLiteral("SELECT Id AS CustomerId, Name FROM Ledger"));
    read.exec();
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.columnCount(), 2);
    for (const char* name : {"CustomerId", "customerid", "CUSTOMERID"})
        EXPECT_EQ(read.integer(QString::fromLatin1(name)), 7) << name;
    EXPECT_EQ(read.value(1).toString(), QStringLiteral("x"));
    EXPECT_EQ(read.columnName(1).toLower(), QStringLiteral("name"));
}

TEST_P(DbQuery, MisuseIsReportedNotGuessed)
{
    db::execute(connection(), QStringLiteral("INSERT INTO Ledger (Id, Name) VALUES (?, ?)"), {1, QStringLiteral("x")});
    db::Query read(connection(), QStringLiteral("SELECT Id, Name FROM Ledger WHERE Id = ?"));
    // One placeholder given two values, then none: both are refused, and the same query must still
    // work with the right number afterwards.
    EXPECT_THROW(read.exec({1, 2}), core::Error);
    EXPECT_THROW(read.exec(), core::Error);
    read.exec({1});
    EXPECT_THROW(read.text(QStringLiteral("Name")), core::Error);  // before next()
    ASSERT_TRUE(read.next());
    try {
        read.text(QStringLiteral("Missing"));
        FAIL() << "no error";
    } catch (const core::Error& error) {
        // The message has to name the column that was asked for, so the faulty call can be found.
        EXPECT_TRUE(error.description().contains(u"Missing")) << error.what();
    }
    // The stored "x" is neither a number nor a date; the read must throw rather than return zero
    // or an empty date.
    EXPECT_THROW(read.decimal(QStringLiteral("Name")), core::Error);
    EXPECT_THROW(read.date(QStringLiteral("Name")), core::Error);
    // Text after the first statement must be refused before the DELETE takes effect; the count of
    // 1 below shows that the row is still there.
    EXPECT_THROW(db::execute(connection(), QStringLiteral("DELETE FROM Ledger; nonsense here")), core::Error);
    // A trailing comment, by contrast, is not a second statement and is accepted.
    EXPECT_EQ(db::scalar(connection(), QStringLiteral("SELECT COUNT(*) FROM Ledger -- still there")).toInt(), 1);
}

// A column's texts recur, differ, grow and shrink from row to row, and each
// value read stays what it was while later rows are read.
TEST_P(DbQuery, TextsReadRowAfterRowKeepTheirValues)
{
    // Repeats, changes of length, an empty text, non-Latin script and two rows of 300 characters
    // follow each other, so text left over from an earlier row would show up.
    const QString texts[] = {
        QStringLiteral("JV"), QStringLiteral("JV"), QStringLiteral("CP"),     QStringLiteral("a longer text"),
        QStringLiteral("CP"), QStringLiteral(""),   QStringLiteral("کراچی"), QStringLiteral("کراچی"),
        QStringLiteral("JV"), QString(300, u'x'),   QString(300, u'x'),      QStringLiteral("JV"),
    };
    db::Query insert(connection(), QStringLiteral("INSERT INTO Ledger (Id, Name) VALUES (?, ?)"));
    int id = 0;
    for (const QString& text : texts)
        insert.exec({++id, text});
    db::Query read(connection(), QStringLiteral("SELECT Name FROM Ledger ORDER BY Id"));
    read.exec();
    // Both forms are kept until the last row has been read and compared only then. A value that
    // merely pointed into a reused row buffer would have changed by that time.
    std::vector<QVariant> values;
    std::vector<QString> kept;
    while (read.next()) {
        values.push_back(read.value(0));
        kept.push_back(read.text(0));
    }
    ASSERT_EQ(values.size(), std::size(texts));
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(values[i].toString(), texts[i]) << i;
        EXPECT_EQ(kept[i], texts[i]) << i;
    }
}

TEST_P(DbQuery, ScalarWithoutRowIsNull)
{
    // The table is empty, so there is no row at all; the result is a null value rather than an
    // error.
    EXPECT_TRUE(db::scalar(connection(), QStringLiteral("SELECT Name FROM Ledger WHERE Id = ?"), {1}).isNull());
}

KESTRIX_BOTH_BACKENDS(DbQuery);

}  // namespace
