/*
 * Turns a bound parameter into the QVariant a Qt driver takes, by visiting the alternative it
 * holds. Only dates and timestamps depend on the back end.
 */
#include "platform/db/value.h"

#include "platform/db/sql_text.h"

namespace db {

QVariant Value::toVariant(Backend backend) const
{
    struct Visitor {
        bool sqlite;
        QVariant operator()(std::monostate) const { return {}; }
        QVariant operator()(bool v) const { return qlonglong(v ? 1 : 0); }
        QVariant operator()(std::int64_t v) const { return qlonglong(v); }
        // A null QString is empty text, never SQL NULL (QPSQL binds a null one as NULL).
        QVariant operator()(const QString& v) const { return v.isNull() ? QString(QLatin1String("")) : v; }
        QVariant operator()(core::Decimal v) const
        {
            // The write function fills the buffer and returns the length before fromLatin1 reads
            // it, so the text needs no terminator.
            char text[kTextCapacity];
            return QString::fromLatin1(text, writeDecimal(v, text));
        }
        QVariant operator()(const QDate& v) const
        {
            // An invalid date becomes a null QVariant that still carries the date type, on both
            // back ends; it never reaches writeDate.
            if (!v.isValid())
                return QVariant(QMetaType::fromType<QDate>());
            char text[kTextCapacity];
            return sqlite ? QVariant(QString::fromLatin1(text, writeDate(v, text))) : QVariant(v);
        }
        QVariant operator()(const QDateTime& v) const
        {
            // As for dates: an invalid timestamp is a typed null.
            if (!v.isValid())
                return QVariant(QMetaType::fromType<QDateTime>());
            char text[kTextCapacity];
            return sqlite ? QVariant(QString::fromLatin1(text, writeDateTime(v, text))) : QVariant(v);
        }
        QVariant operator()(const QByteArray& v) const { return v; }
    };
    return std::visit(Visitor{backend == Backend::SQLite}, data_);
}

}  // namespace db
