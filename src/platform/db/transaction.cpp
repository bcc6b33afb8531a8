/*
 * Opens and ends transactions and savepoints by running their SQL, and keeps the connection's
 * level count in step with it. A level is counted only once its opening statement has succeeded;
 * active_ then marks it as still to be ended. commit() and release() throw while a failure stands
 * at the innermost level and leave active_ set, so the destructor still rolls back. Levels have to
 * end innermost first, because the count knows only the current depth.
 */
#include "platform/db/transaction.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/query.h"

#include <QtDebug>

namespace db {

namespace {

// Destructors must not throw: a failed rollback is only reported.
template <class Guard>
void rollBackQuietly(Guard& guard, const char* what)
{
    try {
        guard.rollback();
    } catch (const std::exception& error) {
        qWarning().noquote() << what << error.what();
    }
}

QString beginStatement(Backend backend, Transaction::Access access)
{
    // Snapshot counts as read-only here too: it differs from ReadOnly only in leaving SQLite's
    // query_only alone.
    const bool readOnly = access != Transaction::Access::ReadWrite;
    if (backend == Backend::SQLite)
        return readOnly ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE");
    return readOnly ? QStringLiteral("BEGIN READ ONLY") : QStringLiteral("BEGIN");
}

}  // namespace

// The statements that open and end a transaction stay prepared on the
// connection: a report opens one for every print.
Transaction::Transaction(Connection& connection, Access access) : connection_(connection), access_(access)
{
    if (connection.inTransaction())
        throw core::Error(QStringLiteral("A transaction is already running on this connection"));
    const bool sqliteReadOnly = access == Access::ReadOnly && connection.backend() == Backend::SQLite;
    if (sqliteReadOnly)
        executePrepared(connection, QStringLiteral("PRAGMA query_only = ON"));
    // The destructor does not run for a constructor that throws, so query_only has to be turned
    // off here, or the connection would go on refusing writes.
    try {
        executePrepared(connection, beginStatement(connection.backend(), access));
    } catch (const DatabaseError&) {
        if (sqliteReadOnly)
            executePrepared(connection, QStringLiteral("PRAGMA query_only = OFF"));
        throw;
    }
    // Depth goes from 0 to 1, so a failure in the transaction itself is noted at level 1.
    connection.transactions_.enter();
    active_ = true;
}

Transaction::~Transaction()
{
    if (active_)
        rollBackQuietly(*this, "Rolling back a transaction failed:");
}

void Transaction::commit()
{
    if (!active_)
        throw core::Error(QStringLiteral("No transaction to commit"));
    // With a failure noted at level 1 and depth 1 this refuses; one noted at level 2 and cleared
    // by rolling that savepoint back does not.
    if (connection_.transactions_.innermostFailed())
        throw DatabaseError(DatabaseError::Kind::Other,
                            QStringLiteral("The transaction was not committed: a statement in it "
                                           "failed and was not rolled back to a savepoint"));
    // If COMMIT throws, active_ is still true and the destructor rolls back.
    executePrepared(connection_, QStringLiteral("COMMIT"));
    connection_.transactions_.release();
    active_ = false;
    ended();
}

void Transaction::ended()
{
    if (access_ == Access::ReadOnly && connection_.backend() == Backend::SQLite && connection_.isOpen())
        executePrepared(connection_, QStringLiteral("PRAGMA query_only = OFF"));
}

void Transaction::rollback()
{
    if (!active_)
        return;
    // Cleared before anything can throw, so the destructor does not try a failed rollback a second
    // time.
    active_ = false;
    // A closed connection has lost its transaction with the session.
    if (!connection_.isOpen())
        return;
    connection_.stopStreamedRead();
    try {
        executePrepared(connection_, QStringLiteral("ROLLBACK"));
    } catch (const DatabaseError&) {
        connection_.rolledBack();  // over either way
        ended();
        throw;
    }
    connection_.rolledBack();
    ended();
}

// The name comes from the depth before entering: sp_1 directly inside the transaction, sp_2 inside
// that one, so nested savepoints never share a name.
Savepoint::Savepoint(Connection& connection)
    : connection_(connection), name_(QStringLiteral("sp_%1").arg(connection.transactions_.depth()))
{
    if (!connection.inTransaction())
        throw core::Error(QStringLiteral("A savepoint needs a running transaction"));
    execute(connection, QStringLiteral("SAVEPOINT ") + name_);
    connection.transactions_.enter();
    active_ = true;
}

Savepoint::~Savepoint()
{
    if (active_)
        rollBackQuietly(*this, "Rolling back to a savepoint failed:");
}

void Savepoint::release()
{
    if (!active_)
        throw core::Error(QStringLiteral("Savepoint %1 is no longer active").arg(name_));
    if (connection_.transactions_.innermostFailed())
        throw DatabaseError(DatabaseError::Kind::Other,
                            QStringLiteral("Savepoint %1 was not released: a statement after it failed")
                                .arg(name_));
    // The level is left only after the statement succeeds; if it throws, the destructor still
    // rolls back to the savepoint.
    execute(connection_, QStringLiteral("RELEASE SAVEPOINT ") + name_);
    connection_.transactions_.release();
    active_ = false;
}

// ROLLBACK TO keeps the savepoint; RELEASE then drops it, so the
// transaction goes on as it was before the savepoint.
void Savepoint::rollback()
{
    if (!active_)
        return;
    active_ = false;
    if (!connection_.isOpen())
        return;
    try {
        execute(connection_, QStringLiteral("ROLLBACK TO SAVEPOINT ") + name_);
        execute(connection_, QStringLiteral("RELEASE SAVEPOINT ") + name_);
    } catch (const DatabaseError&) {
        // Nothing was undone: the failure stays with the transaction.
        connection_.transactions_.release();
        throw;
    }
    connection_.rolledBack();
}

}  // namespace db
