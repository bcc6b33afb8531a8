#pragma once

#include "core/decimal.h"
#include "platform/db/backend.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <variant>

namespace db {

// One bound parameter. Every value a statement needs goes through here, so
// typed text can never change what a statement does.
class Value {
public:
    Value() = default;  // SQL NULL
    Value(std::nullptr_t) {}
    Value(bool v) : data_(v) {}
    Value(int v) : data_(std::int64_t(v)) {}
    Value(long v) : data_(std::int64_t(v)) {}
    Value(long long v) : data_(std::int64_t(v)) {}
    Value(const QString& v) : data_(v) {}
    Value(const char* v) : data_(QString::fromUtf8(v)) {}
    Value(core::Decimal v) : data_(v) {}
    Value(const QDate& v) : data_(v) {}
    Value(const QDateTime& v) : data_(v) {}
    Value(const QByteArray& v) : data_(v) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(data_); }

    using Data = std::variant<std::monostate, bool, std::int64_t, QString, core::Decimal, QDate,
                              QDateTime, QByteArray>;
    const Data& data() const { return data_; }

    // As a Qt driver for the back end takes it: decimals as their plain
    // text, flags 0/1, dates and timestamps as QDate/QDateTime on
    // PostgreSQL and as text on SQLite (see sql_text.h).
    QVariant toVariant(Backend backend) const;

private:
    Data data_;
};

}  // namespace db
