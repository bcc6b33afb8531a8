#pragma once

#include "platform/db/backend.h"

#include <QString>

#include <memory>

class QSqlDatabase;

namespace db {

class Dialect;

// One connection to a company database (or any database the suite opens).
// Opened from a connection string; closed and opened again on demand.
// Command time-out is 1800 s; on SQLite WAL, foreign keys and a busy time-out
// are set at every open. Not shared between threads.
class Connection {
public:
    explicit Connection(const QString& connectionString);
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

    // A new, separate connection from the same string (document saves).
    std::unique_ptr<Connection> second() const;

    // Qt's handle, for db::Query and db::Transaction only.
    QSqlDatabase handle();

private:
    QString connectionString_;
    QString qtName_;
    Backend backend_;
};

}  // namespace db
