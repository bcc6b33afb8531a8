#include "pos/pricing/price_list.h"

#include "core/error.h"
#include "core/text_hash.h"
#include "platform/db/cell_reader.h"
#include "platform/db/column_conversion.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <cstdint>
#include <limits>

namespace pos {

namespace {

// The amount columns after ItemID, in the statement's order.
std::optional<core::Decimal> PriceRow::* const kAmountColumns[] = {
    &PriceRow::price, &PriceRow::distributorCommission, &PriceRow::marketCommission, &PriceRow::tradeCommission,
    &PriceRow::fed,   &PriceRow::discount,              &PriceRow::baseAmount,       &PriceRow::promotion};
constexpr int kColumns = 1 + int(std::size(kAmountColumns));

// A list row's cells as the back end holds them, made a code and decimals
// as db::Query makes them, without a QVariant for each number or null: a
// list has thousands of rows.
class PriceRowReader final : public db::CellReader {
public:
    explicit PriceRowReader(const db::Query& query) : query_(query) {}
    QString itemId;
    PriceRow row;

private:
    void at(int index) override { column_ = index; }
    void integer(std::int64_t value) override
    {
        constexpr std::int64_t kMostWhole = std::numeric_limits<std::int64_t>::max() / core::Decimal::kScale;
        if (column_ > 0 && value >= -kMostWhole && value <= kMostWhole)
            amount() = core::Decimal::fromUnits(value * core::Decimal::kScale);
        else
            take(qlonglong(value));
    }
    void real(double value) override
    {
        const auto decimal = core::Decimal::ofNearestDouble(value);
        if (column_ > 0 && decimal)
            amount() = decimal;
        else
            take(value);
    }
    void text(const char* utf8, qsizetype size) override
    {
        if (column_ == 0)
            itemId = QString::fromUtf8(utf8, size);
        else
            take(QString::fromUtf8(utf8, size));
    }
    void variant(const QVariant& value) override
    {
        if (column_ > 0 && value.isNull())
            amount().reset();
        else
            take(value);
    }

    std::optional<core::Decimal>& amount() { return row.*kAmountColumns[column_ - 1]; }
    void take(const QVariant& value)
    {
        if (column_ == 0) {
            itemId = value.toString();
            return;
        }
        amount() = db::toDecimal(value);
        if (!amount())
            throw core::Error(QStringLiteral("Column \"%1\" holds \"%2\", not a number")
                                  .arg(query_.columnName(column_), value.toString()));
    }

    const db::Query& query_;
    int column_ = 0;
};

// The key of an item code: upper case, as codes compare without case.
// Codes are nearly always ASCII and upper case already: those are kept.
QString itemKey(const QString& itemId)
{
    for (const QChar c : itemId) {
        if (c.unicode() >= 0x80 || (c >= u'a' && c <= u'z'))
            return itemId.toUpper();
    }
    return itemId;
}

}  // namespace

PriceList PriceList::load(db::Connection& connection, const QString& code)
{
    PriceList list;
    list.code_ = code;
    if (!list.isEntered())
        return list;
    db::Query& query = connection.prepared("SELECT ItemID, Price, CommDistrb, CommMarkt, CommTrade, FED, Disc,"
                                           " BaseAmt, Promo FROM ICPRIC WHERE PriceList = ?");
    query.exec({code});
    PriceRowReader cells(query);
    while (query.next()) {
        query.readRow(kColumns, cells);
        list.rows_.insert_or_assign(itemKey(cells.itemId), cells.row);
    }
    return list;
}

PriceList PriceList::fromRows(const QString& code, const std::map<QString, PriceRow>& rows)
{
    PriceList list;
    list.code_ = code;
    for (const auto& [itemId, row] : rows)
        list.rows_.insert_or_assign(itemKey(itemId), row);
    return list;
}

std::size_t PriceList::KeyHash::operator()(const QString& key) const
{
    return std::size_t(core::fnv1a(QStringView(key)));
}

const PriceRow* PriceList::find(const QString& itemId) const
{
    if (!isEntered())
        return nullptr;
    const auto found = rows_.find(itemKey(itemId));
    return found == rows_.end() ? nullptr : &found->second;
}

}  // namespace pos
