#include "pos/pricing/price_list.h"

#include "platform/db/query.h"

namespace pos {

namespace {

std::optional<core::Decimal> optionalDecimal(const db::Query& row, const QString& column)
{
    if (row.isNull(column))
        return std::nullopt;
    return row.decimal(column);
}

}  // namespace

PriceList PriceList::load(db::Connection& connection, const QString& code)
{
    PriceList list;
    list.code_ = code;
    if (!list.isEntered())
        return list;
    db::Query row(connection,
                  "SELECT ItemID, Price, CommDistrb, CommMarkt, CommTrade, FED, Disc, BaseAmt, Promo"
                  " FROM ICPRIC WHERE PriceList = ?");
    row.exec({code});
    while (row.next()) {
        list.rows_[row.text("ItemID").toUpper()] = PriceRow{
            optionalDecimal(row, "Price"),  optionalDecimal(row, "CommDistrb"), optionalDecimal(row, "CommMarkt"),
            optionalDecimal(row, "CommTrade"), optionalDecimal(row, "FED"),    optionalDecimal(row, "Disc"),
            optionalDecimal(row, "BaseAmt"), optionalDecimal(row, "Promo")};
    }
    return list;
}

PriceList PriceList::fromRows(const QString& code, const std::map<QString, PriceRow>& rows)
{
    PriceList list;
    list.code_ = code;
    for (const auto& [itemId, row] : rows)
        list.rows_[itemId.toUpper()] = row;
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
