#pragma once

#include "platform/db/statement.h"

class QSqlQuery;

namespace db {

class PgCursor;

// A statement through Qt's driver (PostgreSQL). Prepared at its first exec
// when it has placeholders; without any (DDL, which PostgreSQL cannot
// prepare) it runs as plain text each time.
class QtStatement : public Statement {
public:
    QtStatement(Connection& connection, const QString& sql);
    ~QtStatement() override;

    void exec(const std::vector<Value>& params) override;
    bool next() override;
    bool isOnRow() const override;
    std::vector<QString> columnNames() const override;
    QVariant value(int index) const override;
    bool holdsNumbers(int index) const override;
    int rowsAffected() const override;
    // lastval(): the session's latest sequence value.
    std::int64_t lastInsertId() const override;
    void release() override;
    // Through a PgCursor when the statement has values and a transaction runs.
    void streamRows() override { streamed_ = true; }

private:
    [[noreturn]] void fail();
    // The query whose current row is read: the cursor's batch or our own.
    const QSqlQuery* rows() const;

    QString sql_;
    std::unique_ptr<QSqlQuery> query_;
    bool prepared_ = false;
    bool streamed_ = false;
    std::unique_ptr<PgCursor> cursor_;
    bool onCursor_ = false;
};

}  // namespace db
