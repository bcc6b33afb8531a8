#include "support/backend_fixture.h"

#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "report/engine/sql_row_source.h"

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

KESTRIX_BOTH_BACKENDS(SqlRowSourceCells);

}  // namespace
}  // namespace report
