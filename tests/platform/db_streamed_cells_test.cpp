/*
 * Checks that a streamed db::Query hands over the same cells as one that fetches its result whole.
 * The type test first holds the whole read against Qt's own driver, then the streamed read against
 * the whole one, comparing type, nullness and value; its rows come from VALUES lists, so it needs
 * no table. The second test uses a small table to check that column names and kinds are known
 * before the first row, even when no row follows.
 */
#include "support/backend_fixture.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace {

using testsupport::BackendTest;

// Each column's cells, NULL among them, as a streamed read and a whole one
// hand them over.
struct CellCase {
    const char* type;
    const char* values;  // a VALUES list of one column, NULL among them
};

// The values lean towards the ends of each type: SMALLINT starts at its minimum of -32768, and the
// plain NUMERIC has 39 digits, far more than a double can hold. The timestamp of 02:30 on 29 March
// 2026 falls in the hour that much of Europe skips for summer time, so a conversion through local
// time could move it.
const CellCase kCellCases[] = {
    {"BOOLEAN", "(TRUE), (FALSE), (NULL)"},
    {"SMALLINT", "(-32768), (7), (NULL)"},
    {"INTEGER", "(-2147483648), (2147483647), (NULL)"},
    {"BIGINT", "(-9223372036854775808), (9223372036854775807), (0), (NULL)"},
    {"NUMERIC(19,4)", "(-12345678901234.5678), (0.0001), (0), (NULL)"},
    {"NUMERIC", "(123456789012345678901234567890.123456789), (NULL)"},
    {"DOUBLE PRECISION", "(0.1), (-1e300), ('Infinity'), ('-Infinity'), (NULL)"},
    {"REAL", "(0.5), (NULL)"},
    {"TEXT", "('gauche é 中文 عربي'), (''), (NULL)"},
    {"VARCHAR(20)", "('abc'), (NULL)"},
    {"CHAR(5)", "('ab'), (NULL)"},
    {"DATE", "('2026-02-28'), ('0044-03-15'), ('infinity'), (NULL)"},
    {"TIME", "('23:59:59.999'), ('00:00:00'), (NULL)"},
    {"TIMESTAMP", "('2026-03-29 02:30:00'), ('2026-12-31 23:59:59.123'), (NULL)"},
    {"TIMESTAMPTZ", "('2026-07-01 12:00:00+02'), (NULL)"},
    {"BYTEA", "('\\x00ff275c'::BYTEA), (''::BYTEA), (NULL)"},
    {"UUID", "('a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'), (NULL)"},
    {"JSONB", "('{\"a\": [1, 2]}'), (NULL)"},
};

class DbStreamedCells : public BackendTest {
protected:
    // Collects the first column only, as unconverted QVariants. Streaming has to be chosen before
    // exec; an empty values list runs the SQL without parameters.
    std::vector<QVariant> cells(const QString& sql, const std::vector<db::Value>& values, bool streamed)
    {
        db::Query read(connection(), sql);
        if (streamed)
            read.streamRows();
        read.exec(values);
        std::vector<QVariant> cells;
        while (read.next())
            cells.push_back(read.value(0));
        return cells;
    }

    // The same read by Qt's own driver, numerics at high precision: the
    // cells every read of the suite hands over as it did.
    std::vector<QVariant> driverCells(const QString& sql)
    {
        QSqlQuery read(connection().handle());
        read.setForwardOnly(true);
        // Set before exec so that numerics arrive as text; as doubles they would lose digits. A
        // failed exec leaves the list empty, which the caller's size check catches.
        read.setNumericalPrecisionPolicy(QSql::HighPrecision);
        EXPECT_TRUE(read.exec(sql)) << sql.toStdString();
        std::vector<QVariant> cells;
        while (read.next())
            cells.push_back(read.value(0));
        return cells;
    }
};

TEST_P(DbStreamedCells, EveryTypeReadsAsTheWholeReadGivesIt)
{
    if (backend() == db::Backend::SQLite)
        GTEST_SKIP() << "SQLite reads every statement row by row";
    for (const CellCase& cell : kCellCases) {
        // For DATE this gives SELECT CAST(v AS DATE) AS Cell FROM (VALUES ('2026-02-28'), ...) AS
        // t (v). Both markers are filled by one arg call, so a percent sign in the values could
        // not be taken for a marker.
        const QString rows = QStringLiteral("SELECT CAST(v AS %1) AS Cell FROM (VALUES %2) AS t (v)")
                                 .arg(QLatin1String(cell.type), QString::fromUtf8(cell.values));
        // The added condition is true for the bound 1, so it brings in a parameter without
        // changing the rows.
        const QString bound = rows + QStringLiteral(" WHERE ? = 1");
        const auto whole = cells(bound, {1}, false);
        // With no rows the loops below would compare nothing and pass.
        ASSERT_FALSE(whole.empty()) << cell.type;
        const auto driver = driverCells(rows);
        ASSERT_EQ(driver.size(), whole.size()) << cell.type;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            // Type and nullness are compared separately because QVariant equality can hold across
            // numeric types, as between int 1 and double 1.0.
            EXPECT_EQ(whole[i].typeId(), driver[i].typeId()) << cell.type << " row " << i;
            EXPECT_EQ(whole[i].isNull(), driver[i].isNull()) << cell.type << " row " << i;
            EXPECT_EQ(whole[i], driver[i]) << cell.type << " row " << i << ": " << whole[i].toString().toStdString();
        }
        // Streams the rows once with a parameter and once without; both must match the same whole
        // read.
        for (const auto& [sql, values] : {std::pair{bound, std::vector<db::Value>{1}}, std::pair{rows, std::vector<db::Value>{}}}) {
            const auto streamed = cells(sql, values, true);
            ASSERT_EQ(streamed.size(), whole.size()) << cell.type;
            for (std::size_t i = 0; i < whole.size(); ++i) {
                EXPECT_EQ(streamed[i].typeId(), whole[i].typeId()) << cell.type << " row " << i;
                EXPECT_EQ(streamed[i].isNull(), whole[i].isNull()) << cell.type << " row " << i;
                EXPECT_EQ(streamed[i], whole[i]) << cell.type << " row " << i << ": "
                                                 << streamed[i].toString().toStdString() << " against "
                                                 << whole[i].toString().toStdString();
            }
        }
    }
}

TEST_P(DbStreamedCells, ColumnsAreKnownBeforeTheFirstRowAndOfAnEmptyResult)
{
    run(QStringLiteral("CREATE TABLE Few (V INTEGER, Amount NUMERIC(19,4), Name TEXT)"));
    for (const int v : {1, 2, 3})
        run(QStringLiteral("INSERT INTO Few VALUES (?, ?, ?)"), {v, core::Decimal::fromUnits(v * 5), QStringLiteral("x")});
    // The number is both the bound limit and the expected row count: V <= 0 finds nothing, V <= 3
    // finds all three rows.
    for (const int rows : {0, 3}) {
        db::Query read(connection(), QStringLiteral("SELECT Amount, Name FROM Few WHERE V <= ?"));
        read.streamRows().exec({rows});
        ASSERT_EQ(read.columnCount(), 2) << rows;
        // PostgreSQL folds the unquoted Name to lower case while SQLite keeps its spelling.
        EXPECT_EQ(read.columnName(1).toLower(), QStringLiteral("name"));
        EXPECT_TRUE(read.holdsNumbers(0));
        EXPECT_FALSE(read.holdsNumbers(1));
        int rowsRead = 0;
        // The counter rises before each comparison, so the expected units are 5, 10 and 15.
        while (read.next())
            EXPECT_EQ(read.decimal(QStringLiteral("amount")), core::Decimal::fromUnits(++rowsRead * 5));
        EXPECT_EQ(rowsRead, rows);
    }
}

KESTRIX_BOTH_BACKENDS(DbStreamedCells);

}  // namespace
