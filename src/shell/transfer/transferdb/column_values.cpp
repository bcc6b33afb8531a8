/*
 * Decides which columns go from one database to another and turns each cell into a value of the
 * target column's kind. carriedColumns() pairs the columns, columnList() writes the pairs as SQL
 * names, and CarriedRow converts the rows fetched with them. For each cell the row reader sets the
 * column through at() and then hands over the value. Whole numbers, reals and text have short
 * paths; whatever these do not settle goes through variant() to carriedValue(), which converts it
 * or throws.
 */
#include "shell/transfer/transferdb/column_values.h"

#include "core/error.h"
#include "platform/db/column_conversion.h"
#include "platform/db/query.h"

#include <QStringList>

namespace shell::transfer {

// Source columns A, b, C and target columns B, a, D give the pairs b to B and A to a: D has no
// source and C no target, so both drop out. Each side keeps its own spelling. The break takes the
// first match, so a target column appears at most once.
std::vector<CarriedColumn> carriedColumns(const std::vector<database::CatalogueColumn>& source,
                                          const std::vector<database::CatalogueColumn>& target)
{
    std::vector<CarriedColumn> carried;
    for (const database::CatalogueColumn& column : target) {
        for (const database::CatalogueColumn& from : source) {
            if (from.name.compare(column.name, Qt::CaseInsensitive) == 0) {
                carried.push_back({from.name, column});
                break;
            }
        }
    }
    return carried;
}

namespace {

// Runs one of the db::to... readers and turns its empty result into an error naming the source
// column, the value and the kind wanted.
template <typename Read>
auto converted(const QVariant& value, const QString& name, Read read, const char* type)
{
    const auto result = read(value);
    if (!result)
        throw core::Error(QStringLiteral("Column \"%1\" holds \"%2\", not %3").arg(name, value.toString(), QLatin1String(type)));
    return *result;
}

db::Value carriedValue(const QVariant& value, const CarriedColumn& column)
{
    const QString& name = column.source;
    // A null stays an empty value whatever the column's kind, so it never reaches a converter that
    // would reject it.
    if (value.isNull())
        return {};
    switch (column.target.kind) {
    case database::ColumnClass::SmallInt:
    case database::ColumnClass::Int:
        return db::Value(static_cast<long long>(converted(value, name, db::toInteger, "a whole number")));
    case database::ColumnClass::Numeric:
        return db::Value(converted(value, name, db::toDecimal, "a number"));
    case database::ColumnClass::Float: {
        bool number = false;
        const double real = value.toDouble(&number);
        if (!number)
            throw core::Error(QStringLiteral("The value of %1 is not a number.").arg(name));
        // Seventeen significant digits are enough to get the same double back from the text; 0.1
        // becomes "0.10000000000000001".
        return db::Value(QString::number(real, 'g', 17));
    }
    case database::ColumnClass::Text: {
        const QString text = value.toString();
        // A length of 0 means no declared width, and the text is left whole. With a length of 3,
        // "abcd" becomes "abc".
        return db::Value(column.target.length > 0 ? text.left(column.target.length) : text);
    }
    case database::ColumnClass::Date:
        return db::Value(converted(value, name, db::toDate, "a date"));
    case database::ColumnClass::Timestamp:
        return db::Value(converted(value, name, db::toDateTime, "a date and time"));
    case database::ColumnClass::Other:
        break;
    }
    // The rest are pictures (bytes) and 64-bit ids.
    if (value.typeId() == QMetaType::QByteArray)
        return db::Value(value.toByteArray());
    return db::Value(static_cast<long long>(converted(value, name, db::toInteger, "a whole number")));
}

}  // namespace

// Values already in the vector stay, so several rows can be gathered in one. If a cell throws, the
// cells before it remain appended, and the caller must not go on with that vector.
void CarriedRow::read(const db::Query& row, std::size_t count, std::vector<db::Value>& values)
{
    values_ = &values;
    row.readRow(int(count), *this);
}

// The common cells are converted where they lie; the rest, and a cell that
// does not convert (for its message), as a QVariant of the same value.
void CarriedRow::integer(std::int64_t value)
{
    switch (column_->target.kind) {
    case database::ColumnClass::SmallInt:
    case database::ColumnClass::Int:
    case database::ColumnClass::Other:
        values_->emplace_back(static_cast<long long>(value));
        return;
    case database::ColumnClass::Numeric:
        // If the direct conversion gives nothing, the cell takes the longer way through variant(),
        // whose error names the column.
        if (const auto decimal = db::wholeToDecimal(value)) {
            values_->emplace_back(*decimal);
            return;
        }
        break;
    default:
        break;
    }
    variant(QVariant(qlonglong(value)));
}

void CarriedRow::real(double value)
{
    if (column_->target.kind == database::ColumnClass::Numeric) {
        if (const auto decimal = db::realToDecimal(value)) {
            values_->emplace_back(*decimal);
            return;
        }
    }
    variant(QVariant(value));
}

void CarriedRow::text(const char* utf8, qsizetype size)
{
    if (column_->target.kind == database::ColumnClass::Numeric) {
        if (const auto decimal = db::textToDecimal(utf8, size)) {
            values_->emplace_back(*decimal);
            return;
        }
    }
    QString text = QString::fromUtf8(utf8, size);
    // Dates, reals and numbers that did not convert above are parsed from the text by
    // carriedValue(). Only text columns go on to the cut below.
    if (column_->target.kind != database::ColumnClass::Text) {
        variant(QVariant(text));
        return;
    }
    if (column_->target.length > 0)
        text.truncate(column_->target.length);
    values_->emplace_back(text);
}

void CarriedRow::variant(const QVariant& value)
{
    values_->push_back(carriedValue(value, *column_));
}

QString columnList(const std::vector<CarriedColumn>& columns, bool targetNames)
{
    QStringList names;
    for (const CarriedColumn& column : columns)
        names << (targetNames ? column.target.name : column.source);
    return names.join(QStringLiteral(", "));
}

}  // namespace shell::transfer
