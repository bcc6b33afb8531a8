#pragma once

#include "platform/db/statement.h"

#include <optional>

class QSqlQuery;

namespace db {

class PgRowStream;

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
    // Through a PgRowStream, row by row as the server sends them.
    void streamRows() override { streamed_ = true; }
    bool readsThroughDriver() const override;

private:
    void execThroughDriver(const std::vector<Value>& params);
    bool openStream(const std::vector<Value>& params);
    void ensureQuery();
    [[noreturn]] void fail();

    QString sql_;
    std::unique_ptr<QSqlQuery> query_;
    bool prepared_ = false;
    // The server fixes a prepared statement's columns (a change of them is
    // an error there), so they are read from the driver once, not at every
    // execution.
    mutable std::optional<std::vector<QString>> preparedColumns_;
    bool streamed_ = false;
    std::unique_ptr<PgRowStream> stream_;
    bool onStream_ = false;
};

}  // namespace db
