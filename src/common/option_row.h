#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace db {
class Query;
}

namespace common {

// The single row of an options table. The required readers throw
// core::Error when the column holds a null, so the member it feeds keeps
// its value; the OrEmpty readers give the empty value instead.
class OptionRow {
public:
    OptionRow(const db::Query& row, const QString& table) : row_(row), table_(table) {}

    QString text(const QString& column) const;
    QString textOrEmpty(const QString& column) const;
    std::int64_t integer(const QString& column) const;
    std::int64_t integerOrZero(const QString& column) const;
    core::Decimal decimal(const QString& column) const;
    QDate date(const QString& column) const;

private:
    void requireValue(const QString& column) const;

    const db::Query& row_;
    QString table_;
};

}  // namespace common
