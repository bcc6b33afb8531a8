#include "pos/pricing/price_list.h"

#include "core/error.h"
#include "platform/db/cell_reader.h"
#include "platform/db/column_conversion.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace pos {

namespace {

// The amount columns after ItemID, in the statement's order.
std::optional<core::Decimal> PriceRow::* const kAmountColumns[] = {
    &PriceRow::price, &PriceRow::distributorCommission, &PriceRow::marketCommission, &PriceRow::tradeCommission,
    &PriceRow::fed,   &PriceRow::discount,              &PriceRow::baseAmount,       &PriceRow::promotion};
constexpr int kColumns = 1 + int(std::size(kAmountColumns));

// A list row's cells as the back end holds them, made a code and decimals
// as db::Query makes them, without a QVariant for each number: a list has
// thousands of rows.
class PriceRowReader final : public db::CellReader {
public:
    explicit PriceRowReader(const db::Query& query) : query_(query) {}
    QString itemId;
    PriceRow row;

private:
    void at(int index) override { column_ = index; }
    void integer(std::int64_t value) override { take(qlonglong(value)); }
    void real(double value) override { take(value); }
    void text(const char* utf8, qsizetype size) override { take(QString::fromUtf8(utf8, size)); }
    void variant(const QVariant& value) override { take(value); }

    void take(const QVariant& value)
    {
        if (column_ == 0) {
            itemId = value.toString();
            return;
        }
        std::optional<core::Decimal>& amount = row.*kAmountColumns[column_ - 1];
        if (value.isNull()) {
            amount.reset();
            return;
        }
        amount = db::toDecimal(value);
        if (!amount)
            throw core::Error(QStringLiteral("Column \"%1\" holds \"%2\", not a number")
                                  .arg(query_.columnName(column_), value.toString()));
    }

    const db::Query& query_;
    int column_ = 0;
};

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
        list.rows_.insert_or_assign(cells.itemId.toUpper(), cells.row);
    }
    return list;
}

PriceList PriceList::fromRows(const QString& code, const std::map<QString, PriceRow>& rows)
{
    PriceList list;
    list.code_ = code;
    for (const auto& [itemId, row] : rows)
        list.rows_.insert_or_assign(itemId.toUpper(), row);
    return list;
}

const PriceRow* PriceList::find(const QString& itemId) const
{
    if (!isEntered())
        return nullptr;
    const auto found = rows_.find(itemId.toUpper());
    return found == rows_.end() ? nullptr : &found->second;
}

}  // namespace pos
