/*
 * Checks the SQL pieces that a dialect supplies for the two backends: quoted names, a text type
 * that ignores case, identity columns and row limits. Quoting is tested as plain text. The rest is
 * put into real statements and judged by what the database does with it, so the pieces may differ
 * between backends as long as the results agree.
 */
#include "support/backend_fixture.h"

#include "core/error.h"
#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using testsupport::BackendTest;

// PostgreSQL folds unquoted names to lower case, so a quoted name has to be lower case to find the
// same table; SQLite keeps the spelling. Anything beyond plain letters, digits, underscore and
// dollar in these samples throws instead of being escaped, the empty name and the non-ASCII letter
// included.
TEST(DbDialect, QuotesOnlyPlainNames)
{
    const auto& sqlite = db::Dialect::of(db::Backend::SQLite);
    const auto& postgres = db::Dialect::of(db::Backend::PostgreSQL);
    EXPECT_EQ(sqlite.quoteIdentifier(QStringLiteral("GLAccounts")), QStringLiteral("\"GLAccounts\""));
    EXPECT_EQ(postgres.quoteIdentifier(QStringLiteral("GLAccounts")), QStringLiteral("\"glaccounts\""));
    EXPECT_EQ(sqlite.quoteIdentifier(QStringLiteral("Amt_2$")), QStringLiteral("\"Amt_2$\""));
    for (const char* name : {"", "Doc No", "x\";DROP TABLE t;--", "a.b", "naïve", "t(1)"})
        EXPECT_THROW(sqlite.quoteIdentifier(QString::fromUtf8(name)), core::Error) << name;
}

class DbDialectOnServer : public BackendTest {
protected:
    // Returns the first column of the rows as text, in the order the query gives them.
    QStringList column(const QString& sql, const std::vector<db::Value>& params = {})
    {
        db::Query query(connection(), sql);
        query.exec(params);
        QStringList values;
        while (query.next())
            values << query.value(0).toString();
        return values;
    }
};

// The mixed spelling is what makes the order telling: by character code "Banana" would come before
// "apple", since capitals sort first. Without regard to case "apple" lies before "B", so the
// comparison with "B" leaves Banana and cherry.
TEST_P(DbDialectOnServer, CaseInsensitiveTextComparesSortsAndIndexesWithoutCase)
{
    db::execute(connection(), QStringLiteral("CREATE TABLE Items (Code %1 NOT NULL)")
                                  .arg(connection().dialect().caseInsensitiveText()));
    db::execute(connection(), QStringLiteral("CREATE UNIQUE INDEX ItemsCode ON Items (Code)"));
    for (const char* code : {"apple", "Banana", "cherry"})
        db::execute(connection(), QStringLiteral("INSERT INTO Items (Code) VALUES (?)"), {QString::fromLatin1(code)});

    EXPECT_EQ(column(QStringLiteral("SELECT Code FROM Items WHERE Code = ?"), {QStringLiteral("APPLE")}),
              QStringList{"apple"});
    EXPECT_EQ(column(QStringLiteral("SELECT Code FROM Items WHERE Code LIKE ?"), {QStringLiteral("BAN%")}),
              QStringList{"Banana"});
    EXPECT_EQ(column(QStringLiteral("SELECT Code FROM Items WHERE Code > ? ORDER BY Code"), {QStringLiteral("B")}),
              (QStringList{"Banana", "cherry"}));
    EXPECT_EQ(column(QStringLiteral("SELECT Code FROM Items ORDER BY Code")),
              (QStringList{"apple", "Banana", "cherry"}));
    // The index has to follow the column's own comparison, so CHERRY counts as a duplicate of
    // cherry and is reported as a unique violation.
    try {
        db::execute(connection(), QStringLiteral("INSERT INTO Items (Code) VALUES (?)"), {QStringLiteral("CHERRY")});
        FAIL() << "the unique index took CHERRY beside cherry";
    } catch (const db::DatabaseError& error) {
        EXPECT_TRUE(error.isUniqueViolation()) << error.what();
    }
}

// Code that groups texts as SQL compares them finds the same groups.
TEST_P(DbDialectOnServer, ComparedFormsAreEqualWhereTheTextTypeComparesEqual)
{
    const db::Dialect& dialect = connection().dialect();
    db::execute(connection(),
                QStringLiteral("CREATE TABLE Codes (Code %1 NOT NULL)").arg(dialect.caseInsensitiveText()));
    // The pairs [ and {, and @ and `, are as far apart in ASCII as a capital and its small letter.
    // Folding that shifts more than the letters would wrongly make them equal.
    const struct {
        const char* one;
        const char* other;
    } cases[] = {{"Apple", "aPPLE"}, {"Apple", "Apples"}, {"a_1-Z", "A_1-z"}, {"[x", "{X"}, {"@", "`"}, {"", ""}};
    for (const auto& c : cases) {
        const QString one = QString::fromLatin1(c.one);
        const QString other = QString::fromLatin1(c.other);
        db::execute(connection(), QStringLiteral("DELETE FROM Codes"));
        db::execute(connection(), QStringLiteral("INSERT INTO Codes (Code) VALUES (?)"), {one});
        // The database decides what is equal here; comparedForm must give the same answer, whether
        // that is yes or no.
        const bool sqlEqual = !column(QStringLiteral("SELECT Code FROM Codes WHERE Code = ?"), {other}).isEmpty();
        EXPECT_EQ(dialect.comparedForm(one) == dialect.comparedForm(other), sqlEqual) << c.one << " " << c.other;
    }
    EXPECT_EQ(dialect.comparedForm(QStringLiteral("Item-7b")), QStringLiteral("item-7b"));
}

// The last and highest row is deleted before the next insert. A plain SQLite row id would hand out
// 3 again at that point, and a reference kept to the deleted row would then lead to the new one.
TEST_P(DbDialectOnServer, IdentityColumnNumbersRowsAndLastInsertIdReadsThem)
{
    db::execute(connection(), QStringLiteral("CREATE TABLE Lines (LineId %1, Note TEXT)")
                                  .arg(connection().dialect().identityColumn()));
    db::Query insert(connection(), QStringLiteral("INSERT INTO Lines (Note) VALUES (?)"));
    for (const std::int64_t expected : {1, 2, 3}) {
        insert.exec({QStringLiteral("line")});
        EXPECT_EQ(insert.lastInsertId(), expected);
    }
    db::execute(connection(), QStringLiteral("DELETE FROM Lines WHERE LineId = ?"), {3});
    insert.exec({QStringLiteral("after delete")});
    EXPECT_EQ(insert.lastInsertId(), 4) << "an identity number is never given twice";
}

TEST_P(DbDialectOnServer, LimitCutsTheResult)
{
    db::execute(connection(), QStringLiteral("CREATE TABLE Numbers (N INTEGER)"));
    db::Query insert(connection(), QStringLiteral("INSERT INTO Numbers (N) VALUES (?)"));
    for (int n = 1; n <= 5; ++n)
        insert.exec({n});
    // The limit is appended straight after DESC, so its text has to bring its own leading blank.
    // It cuts after the sort: of 1 to 5 in descending order, 5 and 4 remain.
    EXPECT_EQ(column(QStringLiteral("SELECT N FROM Numbers ORDER BY N DESC") + connection().dialect().limit(2)),
              (QStringList{"5", "4"}));
}

KESTRIX_BOTH_BACKENDS(DbDialectOnServer);

}  // namespace
