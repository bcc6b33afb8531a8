#include "support/backend_fixture.h"

#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "report/engine/sql_row_source.h"

#include <QDate>

#include <gtest/gtest.h>

namespace report {
namespace {

using testsupport::BackendTest;

// The report reads a column alike on both back ends: amounts as exact
// numbers (PostgreSQL hands NUMERIC over as text), codes made of digits as text.
class SqlRowSourceCells : public BackendTest {};

TEST_P(SqlRowSourceCells, AmountsAreNumbersAndCodesStayText)
{
    const QString text = connection().dialect().caseInsensitiveText();
    db::execute(connection(), QStringLiteral("CREATE TABLE Cells (Id INTEGER, Code %1, Amount NUMERIC(19,4))").arg(text));
    db::Query insert(connection(), QStringLiteral("INSERT INTO Cells VALUES (?, ?, ?)"));
    insert.exec({1, "0012", *core::Decimal::parse("-1234.5678")});
    insert.exec({2, "7", core::Decimal()});
    insert.exec({3, db::Value(), db::Value()});

    SqlRowSource source(connection(), QStringLiteral("SELECT Id, Code, Amount FROM Cells WHERE Id > ? ORDER BY Id"),
                        {0}, 3);
    struct Expected {
        Value::Type code;
        QString codeText;
        Value::Type amount;
        const char* number;
    };
    const Expected expected[] = {
        {Value::Type::Text, QStringLiteral("0012"), Value::Type::Number, "-1234.5678"},
        {Value::Type::Text, QStringLiteral("7"), Value::Type::Number, "0"},
        {Value::Type::Null, QString(), Value::Type::Null, "0"},
    };
    Row row;
    for (const Expected& e : expected) {
        ASSERT_TRUE(source.next(row));
        EXPECT_EQ(row[0].type(), Value::Type::Number);
        EXPECT_EQ(row[1].type(), e.code);
        EXPECT_EQ(row[1].toText(), e.codeText);
        EXPECT_EQ(row[2].type(), e.amount);
        EXPECT_EQ(row[2].toNumber(), *core::Decimal::parse(e.number));
    }
    EXPECT_FALSE(source.next(row));
}

// Rows after the first may come in another form than the driver's values
// (the server's own text): every cell still reads as the driver's value
// would, dates, NULLs in the first row and whole numbers too large for an
// amount included.
TEST_P(SqlRowSourceCells, LaterRowsReadAsTheFirst)
{
    const QString text = connection().dialect().caseInsensitiveText();
    db::execute(connection(), QStringLiteral("CREATE TABLE Later (Id INTEGER, Day DATE, Big BIGINT, Label %1,"
                                             " Amount NUMERIC(19,4))")
                                  .arg(text));
    db::Query insert(connection(), QStringLiteral("INSERT INTO Later VALUES (?, ?, ?, ?, ?)"));
    insert.exec({1, db::Value(), db::Value(), db::Value(), db::Value()});
    insert.exec({2, QDate(2026, 1, 31), qint64(9223372036854775807LL), "Ledger line", *core::Decimal::parse("12.5")});
    insert.exec({3, QDate(1999, 12, 1), qint64(-42), QString::fromUtf8("Caf\u00e9 2026-01-31"),
                 *core::Decimal::parse("-0.0001")});
    insert.exec({4, QDate(2026, 2, 28), qint64(7), "2026-01-31", core::Decimal()});

    const QString sql = QStringLiteral("SELECT Id, Day, Big, Label, Amount FROM Later ORDER BY Id");
    std::vector<std::vector<Value>> expected;
    {
        db::Query driver(connection(), sql);
        driver.exec();
        while (driver.next()) {
            auto& cells = expected.emplace_back();
            for (int i = 0; i < 5; ++i) {
                const QVariant cell = driver.value(i);
                cells.push_back(driver.holdsNumbers(i) && cell.typeId() == QMetaType::QString
                                    ? Value(*core::Decimal::parse(cell.toString()))
                                    : Value::fromVariant(cell));
            }
        }
    }
    SqlRowSource source(connection(), sql, {}, 5);
    Row row;
    int rows = 0;
    for (const auto& cells : expected) {
        ASSERT_TRUE(source.next(row));
        ++rows;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "row " << rows << ", column " << i);
            EXPECT_EQ(row[i].type(), cells[i].type());
            EXPECT_EQ(row[i].toText(), cells[i].toText());
            if (cells[i].type() != Value::Type::Null) {
                EXPECT_EQ(compareValues(row[i], cells[i]), 0);
            }
        }
    }
    EXPECT_EQ(rows, 4);
    EXPECT_FALSE(source.next(row));
}

// A report's statement comes from its file: one that would change the
// data is refused, print after print, and the connection stays writable.
TEST_P(SqlRowSourceCells, StatementThatWritesIsRefused)
{
    db::execute(connection(), QStringLiteral("CREATE TABLE Cells (Id INTEGER, Amount NUMERIC(19,4))"));
    db::execute(connection(), QStringLiteral("INSERT INTO Cells VALUES (1, 5)"));
    const char* writes[] = {
        "DELETE FROM Cells WHERE Id > ? RETURNING Id",
        "UPDATE Cells SET Amount = 0 WHERE Id > ? RETURNING Id",
        "INSERT INTO Cells SELECT Id + ?, Amount FROM Cells RETURNING Id",
    };
    for (int print = 0; print < 2; ++print) {
        for (const char* write : writes) {
            EXPECT_THROW(SqlRowSource(connection(), QString::fromLatin1(write), {0}, 1), db::DatabaseError) << write;
            SqlRowSource reading(connection(), QStringLiteral("SELECT Amount FROM Cells WHERE Id > ?"), {0}, 1);
            Row row;
            ASSERT_TRUE(reading.next(row)) << write;
            EXPECT_EQ(row[0].toNumber(), core::Decimal(5)) << write;
            EXPECT_FALSE(reading.next(row)) << write;
        }
    }
    EXPECT_EQ(db::execute(connection(), QStringLiteral("UPDATE Cells SET Amount = 6")), 1);
}

KESTRIX_BOTH_BACKENDS(SqlRowSourceCells);

}  // namespace
}  // namespace report
