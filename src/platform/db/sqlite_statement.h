#pragma once

#include "platform/db/sql_text.h"
#include "platform/db/statement.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// A statement on SQLite's C API, prepared once and reset for each exec.
class SqliteStatement : public Statement {
public:
    SqliteStatement(Connection& connection, const QString& sql);
    ~SqliteStatement() override;

    void exec(const std::vector<Value>& params) override;
    bool next() override;
    bool isOnRow() const override { return state_ == State::OnRow; }
    std::vector<QString> columnNames() const override;
    int columnCount() const override;
    QVariant value(int index) const override;
    void read(int index, CellReader& reader) const override;
    void readRow(int count, CellReader& reader) const override;
    // By the column's declared type; values of numbers arrive as numbers.
    bool holdsNumbers(int index) const override;
    int rowsAffected() const override { return rowsAffected_; }
    std::int64_t lastInsertId() const override;
    void release() override;

private:
    enum class State { Idle, RowWaiting, OnRow, Done };

    void prepare();
    void bind(int index);
    // Steps once; false when the result is done.
    bool step();
    [[noreturn]] void fail();

    QString sql_;
    sqlite3* database_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    // The bound values and the texts made of them stay until the next
    // exec: SQLite reads them in place while it steps.
    std::vector<Value> bound_;
    std::vector<std::array<char, kTextCapacity>> texts_;
    std::vector<QByteArray> utf8_;
    State state_ = State::Idle;
    int rowsAffected_ = 0;
    // The latest short text of each column, as stored and as decoded: a
    // column's texts recur row after row (codes, books, dates), and one
    // that recurs is handed over again without decoding or allocating it.
    struct RecentText {
        QByteArray utf8;
        QString text;
    };
    mutable std::vector<RecentText> recent_;
};

}  // namespace db
