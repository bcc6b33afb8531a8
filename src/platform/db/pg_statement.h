#pragma once

#include "platform/db/statement.h"

#include <QByteArray>

#include <optional>

struct pg_conn;
struct pg_result;

namespace db {

class PgRowStream;

// A PostgreSQL statement on libpq's extended protocol, values bound as
// parameters and the result read whole. Its first execution parses it
// unnamed (one round trip); from the second it is prepared under a name of
// its own and only executed. A text without placeholders runs as a simple
// query each time: DDL, transaction commands, scripts of several statements.
class PgStatement : public Statement {
public:
    PgStatement(Connection& connection, const QString& sql);
    ~PgStatement() override;

    void exec(const std::vector<Value>& params) override;
    bool next() override;
    bool isOnRow() const override;
    std::vector<QString> columnNames() const override;
    int columnCount() const override;
    QVariant value(int index) const override;
    void read(int index, CellReader& reader) const override;
    void readRow(int count, CellReader& reader) const override;
    bool holdsNumbers(int index) const override;
    int rowsAffected() const override;
    // lastval(): the session's latest sequence value.
    std::int64_t lastInsertId() const override;
    // The session that held the prepared statement ends with the connection.
    void release() override;
    // Through a PgRowStream, row by row as the server sends them.
    void streamRows() override { streamed_ = true; }

    // Frees on the server the statements that ended while a failed
    // transaction refused every command; the connection calls it after a
    // rollback.
    static void deallocateUnused(Connection& connection);

private:
    pg_result* run(const std::vector<Value>& params);
    void prepare(int count);
    void clearResult();
    [[noreturn]] void fail(pg_result* result);

    QString sql_;
    pg_conn* pg_ = nullptr;  // the session it last ran on
    QByteArray text_;  // with $n placeholders, UTF-8
    QByteArray name_;  // of the statement prepared on the server; empty before
    int runs_ = 0;
    pg_result* result_ = nullptr;
    int row_ = -1;
    int rows_ = 0;
    // The server fixes a prepared statement's columns (a change of them is
    // an error there), so their names are made once.
    mutable std::optional<std::vector<QString>> preparedColumns_;
    bool streamed_ = false;
    std::unique_ptr<PgRowStream> stream_;
    bool onStream_ = false;
};

}  // namespace db
