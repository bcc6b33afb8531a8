#pragma once

#include <QString>

namespace db {

class Connection;

// Begins a transaction; rolls it back on destruction unless committed.
// On SQLite it takes the write lock at once (BEGIN IMMEDIATE), so two
// workstations' saves queue instead of failing half-way. One at a time on
// a connection. commit() refuses (db::DatabaseError) when a statement in
// it failed and was not rolled back to a savepoint: PostgreSQL would
// silently roll everything back, SQLite would keep half the work.
// A read-only transaction refuses every change made in it, on PostgreSQL
// as a READ ONLY transaction, on SQLite by the connection's query_only
// setting while it runs; it takes no write lock. A snapshot reads as a
// read-only transaction does without SQLite's guard: setting query_only
// expires every statement prepared on the connection, so reads that keep
// their statements take a snapshot.
class Transaction {
public:
    enum class Access { ReadWrite, ReadOnly, Snapshot };

    explicit Transaction(Connection& connection, Access access = Access::ReadWrite);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isActive() const { return active_; }

private:
    // SQLite's query_only outlives the transaction unless it is turned off.
    void ended();

    Connection& connection_;
    Access access_;
    bool active_ = false;
};

// A savepoint inside a running transaction: lets one statement fail (a
// unique-index clash) without losing the transaction on PostgreSQL.
// release() refuses, as commit() does, after a failure since the savepoint.
class Savepoint {
public:
    explicit Savepoint(Connection& connection);
    ~Savepoint();  // rolls back to the savepoint unless released
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void release();
    void rollback();

private:
    Connection& connection_;
    QString name_;
    bool active_ = false;
};

}  // namespace db
