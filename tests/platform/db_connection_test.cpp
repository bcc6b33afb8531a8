/*
 * Checks the life of a connection: reading its string, opening, the settings of a session, closing
 * and reopening, and a second connection beside the first. Construction parses the string and
 * picks the backend, so a bad provider fails there, while a bad path or password fails at open().
 * The plain tests make their own connections; the DbSession ones run on each backend through the
 * fixture's connection.
 */
#include "support/backend_fixture.h"

#include "core/error.h"
#include "platform/db/connection_string.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

namespace {

using testsupport::BackendTest;

// The message must name the refused provider so that a user can find the wrong entry. A string
// with no provider at all is refused as well, with no default taken.
TEST(DbConnection, UnknownProviderIsNamed)
{
    try {
        db::Connection connection(QStringLiteral("Provider=Oracle;Data Source=x"));
        FAIL() << "no error";
    } catch (const core::Error& error) {
        EXPECT_TRUE(error.description().contains(u"Oracle")) << error.what();
    }
    EXPECT_THROW(db::Connection(QStringLiteral("Data Source=x")), core::Error);
}

// The properties come from the text alone, so they can be read while the connection is closed and
// no server is there. Keys are found without regard to case.
TEST(DbConnection, PropertiesReadBackFromTheString)
{
    db::Connection connection(db::ConnectionString::postgres(QStringLiteral("srv"), 6543, QStringLiteral("Sales"),
                                                             QStringLiteral("clerk"), QStringLiteral("s3cret")));
    EXPECT_EQ(connection.backend(), db::Backend::PostgreSQL);
    EXPECT_EQ(connection.property(QStringLiteral("user id")), QStringLiteral("clerk"));
    EXPECT_EQ(connection.property(QStringLiteral("Password")), QStringLiteral("s3cret"));
    EXPECT_EQ(connection.property(QStringLiteral("Initial Catalog")), QStringLiteral("Sales"));
    EXPECT_EQ(connection.property(QStringLiteral("Port")), QStringLiteral("6543"));
    EXPECT_EQ(connection.property(QStringLiteral("Data Source")), QStringLiteral("srv"));
    EXPECT_FALSE(connection.isOpen());
}

TEST(DbConnection, SqliteFileThatCannotBeMadeFailsAsConnection)
{
    // Making the connection does not touch the path; the error belongs to open(), inside the try
    // block.
    db::Connection connection(db::ConnectionString::sqlite(QStringLiteral("/no/such/folder/company.db")));
    try {
        connection.open();
        FAIL() << "opened";
    } catch (const db::DatabaseError& error) {
        // The kind lets a caller tell a failure to connect from a failing statement, and the path
        // in the text says which file it was.
        EXPECT_EQ(error.kind(), db::DatabaseError::Kind::Connection);
        EXPECT_TRUE(error.description().contains(u"/no/such/folder/company.db")) << error.what();
    }
}

// In WAL mode SQLite keeps recent changes in the -wal file, so that file needs the same narrow
// permissions as the database itself.
TEST(DbConnection, ANewSqliteFileAndItsJournalsAreTheOwnersOnly)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("company.db"));
    db::Connection connection(db::ConnectionString::sqlite(file));
    connection.open();
    // The writes bring the journal files into being. The connection stays open during the checks
    // because SQLite normally removes both files when the last connection closes.
    db::execute(connection, QStringLiteral("CREATE TABLE T (A INTEGER)"));
    db::execute(connection, QStringLiteral("INSERT INTO T VALUES (1)"));
    // Read and write for group and others; the execute bits are not looked at.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                            | QFileDevice::WriteOther;
    for (const QString& path : {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm")}) {
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        EXPECT_EQ(QFile::permissions(path) & others, QFileDevice::Permissions()) << path.toStdString();
        EXPECT_TRUE(QFile::permissions(path) & QFileDevice::ReadOwner) << path.toStdString();
    }
}

TEST(DbConnection, WrongPostgresPasswordFailsWithoutShowingIt)
{
    KESTRIX_REQUIRE_BACKEND(db::Backend::PostgreSQL);
    // Only the password is replaced, so host and user stay valid and the server gets as far as
    // checking it.
    auto parts = db::ConnectionString::parse(testsupport::postgresServer());
    const QString password = QStringLiteral("WrongSecret-7f3a");
    parts.set(QStringLiteral("Password"), password);
    db::Connection connection(parts.toString());
    try {
        connection.open();
        FAIL() << "opened";
    } catch (const db::DatabaseError& error) {
        EXPECT_EQ(error.kind(), db::DatabaseError::Kind::Connection);
        EXPECT_TRUE(error.description().contains(u"password authentication failed")) << error.what();
        // Error texts can end up on screen or in a log, so the password must not be part of them.
        EXPECT_FALSE(error.description().contains(password)) << error.what();
    }
}

class DbSession : public BackendTest {};

// The expected values are compared as text, so the numbers of SQLite and the words of PostgreSQL
// go through one loop. Both backends wait equally long: 1800000 ms is 30 minutes. The session's
// time zone is the machine's own, which the server's current time depends on.
TEST_P(DbSession, OpensWithTheSuitesSettings)
{
    struct Setting {
        const char* query;
        QVariant expected;
    };
    const std::vector<Setting> settings =
        backend() == db::Backend::SQLite
            ? std::vector<Setting>{{"PRAGMA journal_mode", QStringLiteral("wal")},
                                   {"PRAGMA foreign_keys", 1},
                                   {"PRAGMA busy_timeout", 1800000}}
            : std::vector<Setting>{{"SHOW statement_timeout", QStringLiteral("30min")},
                                   {"SHOW client_encoding", QStringLiteral("UTF8")},
                                   {"SHOW client_min_messages", QStringLiteral("warning")},
                                   {"SHOW TimeZone", QString::fromLatin1(QTimeZone::systemTimeZoneId())}};
    for (const auto& setting : settings)
        EXPECT_EQ(db::scalar(connection(), QString::fromLatin1(setting.query)).toString(), setting.expected.toString())
            << setting.query;
}

// A statement run on a closed connection opens it again. The query object is made before the close
// on purpose: its prepared statement is gone with the old session, and it must prepare itself anew
// instead of failing.
TEST_P(DbSession, ReopensOnDemandAfterClose)
{
    db::execute(connection(), QStringLiteral("CREATE TABLE Kept (Code TEXT)"));
    db::Query insert(connection(), QStringLiteral("INSERT INTO Kept (Code) VALUES (?)"));
    insert.exec({QStringLiteral("A1")});
    connection().close();
    EXPECT_FALSE(connection().isOpen());
    EXPECT_EQ(db::scalar(connection(), QStringLiteral("SELECT Code FROM Kept")).toString(), QStringLiteral("A1"));
    EXPECT_TRUE(connection().isOpen());
    insert.exec({QStringLiteral("B2")});  // made before the close, prepared again
    EXPECT_EQ(db::scalar(connection(), QStringLiteral("SELECT COUNT(*) FROM Kept")).toInt(), 2);
}

// The second connection is built from the same string but has a session of its own. If the two
// shared one, the count inside the transaction would be 1, not 0.
TEST_P(DbSession, SecondConnectionIsSeparate)
{
    db::execute(connection(), QStringLiteral("CREATE TABLE Shared (Code TEXT)"));
    const auto second = connection().second();
    EXPECT_EQ(second->connectionString(), connection().connectionString());
    {
        // The block holds the transaction open while the other connection reads; the commit comes
        // before its end.
        db::Transaction transaction(connection());
        db::execute(connection(), QStringLiteral("INSERT INTO Shared (Code) VALUES (?)"), {QStringLiteral("B2")});
        // Readers are not blocked by a writer and do not see its work yet.
        EXPECT_EQ(db::scalar(*second, QStringLiteral("SELECT COUNT(*) FROM Shared")).toInt(), 0);
        transaction.commit();
    }
    // The same reader finds the row once it is committed, without being reopened.
    EXPECT_EQ(db::scalar(*second, QStringLiteral("SELECT COUNT(*) FROM Shared")).toInt(), 1);
}

KESTRIX_BOTH_BACKENDS(DbSession);

}  // namespace
