/*
 * Checks how connection strings are built, quoted, parsed and changed. A typed value has to come
 * back unchanged whatever characters it holds, and must not add or alter a key. No database is
 * opened: the one Connection made here is only asked for what it read from its text.
 */
#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"

#include <gtest/gtest.h>

namespace {

using db::ConnectionString;

// The password carries the values that have a meaning in the format: the separator, the equals
// sign, quotes, outer blanks and nothing at all.
TEST(DbConnectionString, EveryTypedValueReadsBackAsItself)
{
    const QString values[] = {
        QStringLiteral("plain"),
        QStringLiteral("a;Provider=SQLite"),
        QStringLiteral("say \"hi\""),
        QStringLiteral("\""),
        QStringLiteral("  padded  "),
        QStringLiteral("x=y"),
        QStringLiteral(""),
        QStringLiteral("پاس ورڈ"),
    };
    for (const QString& value : values) {
        const QString text = ConnectionString::postgres(QStringLiteral("db.example"), 5433,
                                                        QStringLiteral("Sales"), QStringLiteral("clerk"), value);
        const ConnectionString parsed = ConnectionString::parse(text);
        EXPECT_EQ(parsed.value(QStringLiteral("Password")), value) << text.toStdString();
        EXPECT_EQ(parsed.value(QStringLiteral("Provider")), QStringLiteral("PostgreSQL"));
        EXPECT_EQ(parsed.value(QStringLiteral("Port")), QStringLiteral("5433"));
        // A parsed string written out again must be quoted afresh, or the value would be lost on
        // the second reading.
        EXPECT_EQ(ConnectionString::parse(parsed.toString()).value(QStringLiteral("Password")), value);
    }
}

// Pasted in unquoted, this password would add a second Provider part, and the connection could
// take SQLite as its backend.
TEST(DbConnectionString, TypedPasswordCannotChangeTheProvider)
{
    const QString text = ConnectionString::postgres(QStringLiteral("db.example"), 5432, QStringLiteral("Sales"),
                                                    QStringLiteral("clerk"), QStringLiteral("a;Provider=SQLite"));
    db::Connection connection(text);
    EXPECT_EQ(connection.backend(), db::Backend::PostgreSQL);
    EXPECT_EQ(connection.property(QStringLiteral("Password")), QStringLiteral("a;Provider=SQLite"));
}

TEST(DbConnectionString, KeysIgnoreCaseAndBlanksAroundParts)
{
    // The semicolon at the end leaves an empty last part, which is accepted.
    const auto parsed = ConnectionString::parse(QStringLiteral(" provider = SQLite ; DATA SOURCE=/tmp/x.db;"));
    EXPECT_EQ(parsed.value(QStringLiteral("Provider")), QStringLiteral("SQLite"));
    EXPECT_EQ(parsed.value(QStringLiteral("data source")), QStringLiteral("/tmp/x.db"));
    EXPECT_TRUE(parsed.contains(QStringLiteral("Data Source")));
    EXPECT_FALSE(parsed.contains(QStringLiteral("Password")));
    // A missing key reads as an empty text, the same as a key with an empty value; contains()
    // tells the two apart.
    EXPECT_EQ(parsed.value(QStringLiteral("Password")), QString());
}

// Inside quotes a doubled quote stands for one and blanks are kept, so the value is a;b="c" with
// its trailing blank. The blank between the closing quote and the semicolon is dropped.
TEST(DbConnectionString, QuotedValuesKeepSeparatorsAndDoubledQuotes)
{
    const auto parsed = ConnectionString::parse(QStringLiteral("Password=\"a;b=\"\"c\"\" \" ;User ID=u"));
    EXPECT_EQ(parsed.value(QStringLiteral("Password")), QStringLiteral("a;b=\"c\" "));
    EXPECT_EQ(parsed.value(QStringLiteral("User ID")), QStringLiteral("u"));
}

// Values without special characters are written without quotes, and the parts keep a fixed order.
TEST(DbConnectionString, BuildsTheSuitesForms)
{
    EXPECT_EQ(ConnectionString::sqlite(QStringLiteral("/data/co.db")),
              QStringLiteral("Provider=SQLite;Data Source=/data/co.db"));
    EXPECT_EQ(ConnectionString::postgres(QStringLiteral("srv"), 5432, QStringLiteral("co"), QStringLiteral("u"),
                                         QStringLiteral("p")),
              QStringLiteral("Provider=PostgreSQL;Data Source=srv;Port=5432;Initial Catalog=co;User ID=u;Password=p"));
}

// set() finds a key without regard to case and keeps its place and first spelling, so "data
// source" changes "Data Source". A new key goes to the end, quoted where its value needs it.
TEST(DbConnectionString, SetReplacesInPlaceAndRemoveDrops)
{
    auto parts = ConnectionString::parse(QStringLiteral("Provider=SQLite;Data Source=a.db"));
    parts.set(QStringLiteral("data source"), QStringLiteral("b.db"));
    parts.set(QStringLiteral("Mode"), QStringLiteral("x;y"));
    EXPECT_EQ(parts.toString(), QStringLiteral("Provider=SQLite;Data Source=b.db;Mode=\"x;y\""));
    parts.remove(QStringLiteral("MODE"));
    EXPECT_EQ(parts.toString(), QStringLiteral("Provider=SQLite;Data Source=b.db"));
}

TEST(DbConnectionString, RejectsMalformedText)
{
    // In turn: a key without an equals sign, the same after a good part, a quote left open, text
    // after a closing quote, and an empty key.
    const QString malformed[] = {
        QStringLiteral("Provider"),
        QStringLiteral("Provider=SQLite;Data Source"),
        QStringLiteral("Password=\"abc"),
        QStringLiteral("Password=\"a\"b"),
        QStringLiteral("=value"),
    };
    for (const QString& text : malformed)
        EXPECT_THROW(ConnectionString::parse(text), core::Error) << text.toStdString();
}

}  // namespace
