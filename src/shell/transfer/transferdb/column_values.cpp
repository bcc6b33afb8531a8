#include "shell/transfer/transferdb/column_values.h"

#include "platform/db/query.h"

#include <QStringList>

namespace shell::transfer {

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

db::Value carriedValue(const db::Query& row, const CarriedColumn& column)
{
    const QString& name = column.source;
    if (row.isNull(name))
        return {};
    switch (column.target.kind) {
    case database::ColumnClass::SmallInt:
    case database::ColumnClass::Int:
        return db::Value(static_cast<long long>(row.integer(name)));
    case database::ColumnClass::Numeric:
        return db::Value(row.decimal(name));
    case database::ColumnClass::Float: {
        bool number = false;
        const double value = row.value(name).toDouble(&number);
        if (!number)
            throw core::Error(QStringLiteral("The value of %1 is not a number.").arg(name));
        return db::Value(QString::number(value, 'g', 17));
    }
    case database::ColumnClass::Text: {
        const QString text = row.text(name);
        return db::Value(column.target.length > 0 ? text.left(column.target.length) : text);
    }
    case database::ColumnClass::Date:
        return db::Value(row.date(name));
    case database::ColumnClass::Timestamp:
        return db::Value(row.dateTime(name));
    case database::ColumnClass::Other:
        break;
    }
    // The rest are pictures (bytes) and 64-bit ids.
    const QVariant value = row.value(name);
    if (value.typeId() == QMetaType::QByteArray)
        return db::Value(value.toByteArray());
    return db::Value(static_cast<long long>(row.integer(name)));
}

QString columnList(const std::vector<CarriedColumn>& columns, bool targetNames)
{
    QStringList names;
    for (const CarriedColumn& column : columns)
        names << (targetNames ? column.target.name : column.source);
    return names.join(QStringLiteral(", "));
}

}  // namespace shell::transfer
