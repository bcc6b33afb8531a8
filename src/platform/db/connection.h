#pragma once

#include "platform/db/backend.h"
#include "platform/db/transaction_state.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class QSqlDatabase;

namespace db {

class Dialect;
class PgRowStream;
class Query;
class Statement;

// One connection to a company database (or any database the suite opens).
// Opened from a connection string; closed and opened again on demand.
// Command time-out is 1800 s; on SQLite WAL, foreign keys and a busy time-out
// are set at every open. Not shared between threads. Queries made on it
// prepare again after it was closed; none may outlive it.
class Connection {
public:
    // Throws core::Error for a string without a known provider.
    explicit Connection(const QString& connectionString);
    // Loads Qt's driver of `backend` now: otherwise the first connection
    // made loads it (a plugin, about a millisecond).
    static void loadDriver(Backend backend);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Throws db::DatabaseError (Kind::Connection) with the back end's message.
    void open();
    void close();
    bool isOpen() const;
    // Opens when closed; what every statement does first.
    void ensureOpen();

    const QString& connectionString() const { return connectionString_; }
    // "User ID", "Password", "Data Source", "Initial Catalog", "Provider", "Port".
    QString property(const QString& name) const;
    Backend backend() const { return backend_; }
    const Dialect& dialect() const;
    // True between a db::Transaction's start and its commit or rollback.
    bool inTransaction() const { return transactions_.depth() > 0; }

    // A new, separate connection from the same string (document saves).
    std::unique_ptr<Connection> second() const;

    // Qt's handle, for the db layer's statements only.
    QSqlDatabase handle();

    // The statement of `sql`, prepared once and kept for the connection's
    // life: for helpers that run the same text at every save, where a
    // statement prepared per call costs the server two more round trips.
    // The text must be fixed (values bound); callers read it to the end
    // before the next use.
    Query& prepared(const QString& sql);

private:
    friend class Query;
    friend class PgRowStream;
    friend class PgStatement;
    friend class Statement;
    friend class Transaction;
    friend class Savepoint;

    void configureSession();
    // A PostgreSQL statement that failed inside a transaction cannot be
    // freed until the transaction or savepoint is rolled back; it waits here.
    void keepUntilRollback(std::unique_ptr<Statement> statement);
    void rolledBack();
    // A PostgreSQL read still receiving its rows takes the rest of them
    // before any other statement runs; one that a rollback or the
    // connection's close ends is stopped instead.
    void beforeStatement();
    void stopStreamedRead();

    QString connectionString_;
    QString qtName_;
    Backend backend_;
    TransactionState transactions_;
    std::vector<Statement*> statements_;  // every live one, released at close
    std::vector<std::unique_ptr<Statement>> failedStatements_;
    std::map<QString, std::unique_ptr<Query>> prepared_;
    PgRowStream* stream_ = nullptr;
    // Names of PostgreSQL statements to free on the server once it accepts
    // commands again.
    std::vector<QByteArray> unusedStatements_;
};

}  // namespace db
