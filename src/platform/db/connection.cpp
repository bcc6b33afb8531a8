#include "platform/db/connection.h"

#include "core/error.h"
#include "platform/db/connection_string.h"
#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/pg_row_stream.h"
#include "platform/db/pg_statement.h"
#include "platform/db/query.h"
#include "platform/db/session_identity.h"
#include "platform/db/statement.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTimeZone>
#include <QtDebug>

#include <atomic>

namespace db {

namespace {

constexpr int kDefaultPostgresPort = 5432;
// The command time-out, also how long SQLite waits for another writer.
constexpr int kCommandTimeoutMs = 1800 * 1000;

std::atomic<quint64> connectionCounter{0};

Backend backendOf(const QString& connectionString)
{
    const QString provider = ConnectionString::parse(connectionString).value(QStringLiteral("Provider"));
    if (provider.compare(u"SQLite", Qt::CaseInsensitive) == 0)
        return Backend::SQLite;
    if (provider.compare(u"PostgreSQL", Qt::CaseInsensitive) == 0)
        return Backend::PostgreSQL;
    if (provider.isEmpty())
        throw core::Error(QStringLiteral("The connection string names no provider"));
    throw core::Error(QStringLiteral("Unknown database provider \"%1\"").arg(provider));
}

// SQLite would create a missing file readable by every local user; a
// company's books and the security store's password hashes are for their
// owner only. The -wal and -shm files SQLite makes beside it take the
// permissions of the database file.
void createPrivateFile(const QString& file)
{
    if (file.isEmpty() || file == u":memory:" || file.startsWith(u"file:") || QFileInfo::exists(file))
        return;
    QFile(file).open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString driverName(Backend backend)
{
    return backend == Backend::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
}

QString newQtName()
{
    return QStringLiteral("kestrix_db_%1").arg(++connectionCounter);
}

}  // namespace

void Connection::loadDriver(Backend backend)
{
    const QString name = newQtName();
    QSqlDatabase::addDatabase(driverName(backend), name);
    QSqlDatabase::removeDatabase(name);
}

Connection::Connection(const QString& connectionString)
    : connectionString_(connectionString),
      qtName_(newQtName()),
      backend_(backendOf(connectionString))
{
    const ConnectionString parts = ConnectionString::parse(connectionString);
    const bool sqlite = backend_ == Backend::SQLite;
    QSqlDatabase database = QSqlDatabase::addDatabase(driverName(backend_), qtName_);
    database.setDatabaseName(parts.value(sqlite ? QStringLiteral("Data Source") : QStringLiteral("Initial Catalog")));
    if (sqlite) {
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kCommandTimeoutMs));
        return;
    }
    database.setHostName(parts.value(QStringLiteral("Data Source")));
    const QString port = parts.value(QStringLiteral("Port"));
    database.setPort(port.isEmpty() ? kDefaultPostgresPort : port.toInt());
    database.setUserName(parts.value(QStringLiteral("User ID")));
    database.setPassword(parts.value(QStringLiteral("Password")));
}

Connection::~Connection()
{
    stopStreamedRead();
    prepared_.clear();
    close();
    QSqlDatabase::removeDatabase(qtName_);
}

void Connection::open()
{
    // A new session: what the statements hold of the old one goes first.
    if (isOpen())
        close();
    QSqlDatabase database = handle();
    if (backend_ == Backend::SQLite)
        createPrivateFile(database.databaseName());
    if (!database.open()) {
        QString message = driverMessage(database.lastError());
        const QString password = property(QStringLiteral("Password"));
        if (!password.isEmpty())
            message.replace(password, QStringLiteral("****"));
        throw DatabaseError(DatabaseError::Kind::Connection,
                            QStringLiteral("Cannot open the database %1: %2")
                                .arg(property(QStringLiteral("Data Source")), message),
                            database.lastError().nativeErrorCode());
    }
    try {
        configureSession();
    } catch (const DatabaseError& error) {
        database.close();
        throw DatabaseError(DatabaseError::Kind::Connection, error.description(), error.nativeCode());
    }
}

void Connection::configureSession()
{
    if (backend_ == Backend::SQLite) {
        execute(*this, QStringLiteral("PRAGMA journal_mode=WAL"));
        execute(*this, QStringLiteral("PRAGMA foreign_keys=ON"));
        execute(*this, QStringLiteral("PRAGMA busy_timeout=%1").arg(kCommandTimeoutMs));
        // Reads go to the file's pages in memory rather than through
        // SQLite's small page cache: a report reads a large table in the
        // order of an index, page after page again and again.
        execute(*this, QStringLiteral("PRAGMA mmap_size=1073741824"));
        handSessionIdentity(*this);
        return;
    }
    execute(*this, QStringLiteral("SET statement_timeout = %1").arg(kCommandTimeoutMs));
    execute(*this, QStringLiteral("SET client_encoding TO 'UTF8'"));
    // libpq prints notices ("already exists, skipping") on stderr; they are
    // nobody's business, warnings still are.
    execute(*this, QStringLiteral("SET client_min_messages = warning"));
    handSessionIdentity(*this);
    // The driver sends timestamps in UTC and the server turns them back into
    // its session's zone; with the workstation's zone there, a timestamp
    // keeps its wall-clock time, and LOCALTIMESTAMP is local as on SQLite.
    const QString zone = QString::fromLatin1(QTimeZone::systemTimeZoneId());
    try {
        execute(*this, QStringLiteral("SELECT set_config('TimeZone', ?, false)"), {zone});
    } catch (const DatabaseError& error) {
        qWarning().noquote() << "Keeping the server's time zone:" << error.description();
    }
}

void Connection::close()
{
    stopStreamedRead();
    failedStatements_.clear();
    unusedStatements_.clear();
    // SQLite refuses to close while a statement is still prepared.
    for (Statement* statement : statements_)
        statement->release();
    handle().close();
    transactions_ = TransactionState();
}

void Connection::beforeStatement()
{
    if (stream_)
        stream_->readRest();
}

void Connection::stopStreamedRead()
{
    if (stream_)
        stream_->drop();
}

void Connection::keepUntilRollback(std::unique_ptr<Statement> statement)
{
    failedStatements_.push_back(std::move(statement));
}

void Connection::rolledBack()
{
    transactions_.rollBack();
    failedStatements_.clear();
    if (backend_ == Backend::PostgreSQL)
        PgStatement::deallocateUnused(*this);
}

bool Connection::isOpen() const
{
    return QSqlDatabase::database(qtName_, false).isOpen();
}

void Connection::ensureOpen()
{
    if (!isOpen())
        open();
}

QString Connection::property(const QString& name) const
{
    return ConnectionString::parse(connectionString_).value(name);
}

const Dialect& Connection::dialect() const
{
    return Dialect::of(backend_);
}

std::unique_ptr<Connection> Connection::second() const
{
    return std::make_unique<Connection>(connectionString_);
}

Query& Connection::prepared(const QString& sql)
{
    auto& query = prepared_[sql];
    if (!query)
        query = std::make_unique<Query>(*this, sql);
    return *query;
}

QSqlDatabase Connection::handle()
{
    return QSqlDatabase::database(qtName_, false);
}

}  // namespace db
