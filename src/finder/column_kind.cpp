/*
 * Decides whether a column holds dates, numbers or text by testing its non-null values; one value
 * that does not fit rules a kind out.
 */
#include "finder/column_kind.h"

#include <QRegularExpression>

namespace finder {

namespace {

bool isNumberType(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isDateType(const QVariant& value)
{
    const int type = value.metaType().id();
    return type == QMetaType::QDate || type == QMetaType::QDateTime;
}

bool looksLikeDate(const QString& text)
{
    // Tests the shape only, so month 13 matches too. The time may be absent, but when present it
    // needs hours and minutes.
    static const QRegularExpression iso(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}([ T]\d{2}:\d{2}(:\d{2}(\.\d+)?)?)?$)"));
    return iso.match(text).hasMatch();
}

// Decimal text with a point, as numerics arrive from the drivers; codes
// made of digits alone stay text.
bool looksLikeDecimal(const QString& text)
{
    // Digits are needed on both sides of the point: "12.50" matches, "12" and ".5" do not.
    static const QRegularExpression decimal(QStringLiteral(R"(^-?\d+\.\d+$)"));
    return decimal.match(text).hasMatch();
}

}  // namespace

ColumnKind judgeColumnKind(const std::vector<QVariant>& values)
{
    bool allDates = true;
    bool allNumbers = true;
    bool anyValue = false;
    for (const QVariant& value : values) {
        if (value.isNull())
            continue;
        anyValue = true;
        const bool number = isNumberType(value);
        const bool text = value.metaType().id() == QMetaType::QString;
        allDates = allDates && (isDateType(value) || (text && looksLikeDate(value.toString())));
        allNumbers = allNumbers && (number || (text && looksLikeDecimal(value.toString())));
    }
    // Without this both flags would still be true and a column of nulls would come out as Date.
    if (!anyValue)
        return ColumnKind::Text;
    if (allDates)
        return ColumnKind::Date;
    // The integer 5 with the text "2.50" gives Number; add the text "007" and the column is Text.
    return allNumbers ? ColumnKind::Number : ColumnKind::Text;
}

}  // namespace finder
