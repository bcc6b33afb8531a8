#pragma once

#include "report/formula/value.h"

#include <QHash>
#include <QString>

#include <vector>

namespace report {

// A value as a field object shows it. Formats: number patterns such as
// "#,##0.00", "#,##0", "0.00" (or "amount" for "#,##0.00"); date patterns
// such as "dd-MMM-yyyy", "dd/MM/yyyy" (English month names). Without a
// format numbers show plainly and dates as "dd-MMM-yyyy".
QString formatValue(const Value& value, const QString& format, bool blankWhenZero = false);

// The same, the format read once for the many values one field shows. It
// keeps the dates it formatted: one thread at a time.
class ValueFormat {
public:
    explicit ValueFormat(const QString& format = {}, bool blankWhenZero = false);
    QString text(const Value& value) const;

private:
    QString dateText(const QDate& day) const;
    // A date held as text (SQLite's dates), shown.
    QString dateOfText(const Value& value, const QString& text) const;
    // Whether blankWhenZero leaves the number out.
    bool roundsToZero(core::Decimal n) const;

    QString pattern_;
    bool blankWhenZero_ = false;
    bool number_ = false;
    bool grouped_ = false;
    int places_ = 0;
    mutable QHash<qint64, QString> days_;
    // Date texts shown before, found again by their storage: a column's
    // recurring texts share it as they are read. Each entry holds its text,
    // so the storage it is found by cannot change while it is kept.
    struct ShownText {
        QString text;
        QString shown;
    };
    mutable std::vector<ShownText> texts_;
};

}  // namespace report
