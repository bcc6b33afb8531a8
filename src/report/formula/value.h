#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <variant>

namespace db {
class Value;
}

namespace report {

// A value as formulas see it: a field of a row, a parameter, a constant or
// a result. Numbers are exact decimals; dates keep their own type. A whole
// number past the decimal's range (a voucher id, DbID x 10^9 + n) is kept
// as the 64-bit number it is: it compares, sorts, binds and shows exactly,
// and only arithmetic on it fails.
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
    // A decimal where it fits, else the whole number itself.
    static Value wholeNumber(std::int64_t v);

    // A caller's value or a value read from the database; a double goes
    // through its shortest text so 0.1 stays 0.1.
    static Value fromVariant(const QVariant& v);
    static Value fromDouble(double v);

    Type type() const { return data_.index() == kWideIndex ? Type::Number : Type(data_.index()); }
    bool isNull() const { return type() == Type::Null; }
    // Whether this is a text the same as `text`, case and all.
    bool isText(QUtf8StringView text) const;

    // The whole number past the decimal's range that this value holds, if it is one.
    std::optional<std::int64_t> wideWhole() const;
    // The decimal this value holds, if it is one (not a wide whole number).
    const core::Decimal* decimalIf() const { return std::get_if<core::Decimal>(&data_); }
    // The text this value holds, if it is one.
    const QString* textIf() const { return std::get_if<QString>(&data_); }
    // The date this value holds, if it is one (not a date-time).
    const QDate* dateIf() const { return std::get_if<QDate>(&data_); }

    // Conversions used where a formula needs one type; a text that is not a
    // number reads as 0, one that is not a date as an invalid date.
    bool toBool() const;
    // Throws core::Error ("Overflow") for a whole number past the decimal's range.
    core::Decimal toNumber() const;
    // As a number shown with `places` decimals, grouped by thousands or not.
    QString toNumberText(int places, bool grouped) const;
    QString toText() const;
    QDate toDate() const;
    QDateTime toDateTime() const;

    db::Value toDbValue() const;
    QVariant toVariant() const;

    // A caller's text in the forms the suite passes dates in: "mm/dd/yyyy",
    // "yyyy-mm-dd" (with an optional time) and "dd-MMM-yyyy".
    static QDate parseDate(const QString& text);

private:
    struct Wide {
        std::int64_t value;
    };
    static constexpr std::size_t kWideIndex = 6;

    std::variant<std::monostate, bool, core::Decimal, QString, QDate, QDateTime, Wide> data_;
};

// Three-way comparison after the coercions formulas rely on: a text meets a
// number or a date by being read as one, a date meets a date-time on its
// date, texts compare without regard to case. nullopt when either is null.
std::optional<int> compareValues(const Value& a, const Value& b);

}  // namespace report
