/*
 * Moves an item's price in a price list between the database and the text figures of ItemPrice.
 * Rows are read from ICPRICV, which also supplies the list name and the item description, while
 * save and remove write to ICPRIC. The figures travel as text: load turns decimals into plain
 * strings, and save parses them again once saveMessage has accepted them all.
 */
#include "inventory/setup/item_price_store.h"

#include "core/error.h"
#include "database/row_stamps.h"
#include "database/base_amount.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace inventory {

namespace {

// Indexed by PriceFigure, like kCaptions and ItemPrice::figures: all follow the same order, so a
// figure must be added or moved in each alike.
const char* const kColumns[kPriceFigures] = {"Price", "CommDistrb", "CommMarkt", "CommTrade", "FED", "Disc", "BaseAmt"};
const char* const kCaptions[kPriceFigures] = {"Sale Price", "Distributer", "Market", "Trade",
                                              "FED (%)",    "Disc (%)",    "Base Amount"};

}  // namespace

std::optional<ItemPrice> ItemPriceStore::load(const QString& priceList, const QString& itemId) const
{
    db::Query row(connection_, "SELECT * FROM ICPRICV WHERE PriceList = ? AND ItemID = ?");
    row.exec({priceList, itemId});
    if (!row.next())
        return std::nullopt;
    ItemPrice price{row.text("PriceList"), row.text("ItemID"), {}, row.text("PriceListName"), row.text("Descp")};
    // A NULL figure becomes an empty string, which keeps it apart from a stored zero.
    for (int i = 0; i < kPriceFigures; ++i)
        price.figures[i] = row.isNull(kColumns[i]) ? QString() : row.decimal(kColumns[i]).toPlainString();
    return price;
}

std::optional<std::pair<QString, QString>> ItemPriceStore::item(const QString& itemId) const
{
    db::Query row(connection_, "SELECT Descp, stockunit FROM ICITEM WHERE ItemID = ?");
    row.exec({itemId});
    if (!row.next())
        return std::nullopt;
    return std::make_pair(row.text("Descp"), row.text("stockunit"));
}

QString ItemPriceStore::saveMessage(const ItemPrice& price)
{
    for (int i = 0; i < kPriceFigures; ++i)
        if (!database::wholeAmount(price.figures[i]))
            return QString("%1 is not a number.").arg(kCaptions[i]);
    return {};
}

void ItemPriceStore::save(const ItemPrice& price)
{
    // Must come before the loop below, which dereferences each parsed amount without a test.
    if (const QString message = saveMessage(price); !message.isEmpty())
        throw core::Error(message);
    db::Fields fields;
    for (int i = 0; i < kPriceFigures; ++i)
        fields.emplace_back(kColumns[i], *database::wholeAmount(price.figures[i]));
    db::Transaction transaction(connection_);
    fields = database::stamped(connection_, fields, {.dbId = "dbid"});
    db::RowWriter writer(connection_, "ICPRIC");
    // No row updated means the pair is new, so the same fields are inserted with both keys in
    // front.
    if (writer.update(fields, {{"PriceList", price.priceList}, {"ItemID", price.itemId}}) == 0) {
        db::Fields row{{"PriceList", price.priceList.toUpper()}, {"ItemID", price.itemId}};
        row.insert(row.end(), fields.begin(), fields.end());
        writer.insert(row);
    }
    transaction.commit();
}

void ItemPriceStore::remove(const QString& priceList, const QString& itemId)
{
    db::Transaction transaction(connection_);
    db::execute(connection_, "DELETE FROM ICPRIC WHERE PriceList = ? AND ItemID = ?", {priceList, itemId});
    transaction.commit();
}

}  // namespace inventory
