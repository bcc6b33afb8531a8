#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>
#include <variant>

namespace db {
class Value;
}

namespace report {

// A value as formulas see it: a field of a row, a parameter, a constant or
// a result. Numbers are exact decimals; dates keep their own type.
class Value {
public:
    enum class Type { Null, Bool, Number, Text, Date, DateTime };

    Value() = default;
    Value(bool v) : data_(v) {}
    Value(int v) : data_(core::Decimal(v)) {}
    Value(core::Decimal v) : data_(v) {}
    Value(const QString& v) : data_(v) {}
    Value(const char* v) : data_(QString::fromUtf8(v)) {}
    Value(const QDate& v);
    Value(const QDateTime& v);

    // A caller's value or a value read from the database; a double goes
    // through its shortest text so 0.1 stays 0.1.
    static Value fromVariant(const QVariant& v);

    Type type() const { return Type(data_.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Conversions used where a formula needs one type; a text that is not a
    // number reads as 0, one that is not a date as an invalid date.
    bool toBool() const;
    core::Decimal toNumber() const;
    QString toText() const;
    QDate toDate() const;
    QDateTime toDateTime() const;

    db::Value toDbValue() const;
    QVariant toVariant() const;

    // A caller's text in the forms the suite passes dates in: "mm/dd/yyyy",
    // "yyyy-mm-dd" (with an optional time) and "dd-MMM-yyyy".
    static QDate parseDate(const QString& text);

private:
    std::variant<std::monostate, bool, core::Decimal, QString, QDate, QDateTime> data_;
};

// Three-way comparison after the coercions formulas rely on: a text meets a
// number or a date by being read as one, a date meets a date-time on its
// date, texts compare without regard to case. nullopt when either is null.
std::optional<int> compareValues(const Value& a, const Value& b);

}  // namespace report
