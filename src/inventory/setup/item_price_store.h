#pragma once

#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace db {
class Connection;
}

namespace inventory {

// The figures of an item's price in a list, as their boxes hold them.
enum class PriceFigure { Price, Distributor, Market, Trade, Fed, Discount, Base };
inline constexpr int kPriceFigures = 7;

struct ItemPrice {
    QString priceList;
    QString itemId;
    std::array<QString, kPriceFigures> figures;
    // Shown beside the codes when the row is loaded.
    QString priceListName{};
    QString description{};
};

// ICPRIC, the price of an item in a price list. Saves and deletes run in
// one transaction; Promo is left to the point-of-sale price form.
class ItemPriceStore {
public:
    explicit ItemPriceStore(db::Connection& connection) : connection_(connection) {}

    // The stored row, figures as plain numbers (BaseAmt as stored).
    std::optional<ItemPrice> load(const QString& priceList, const QString& itemId) const;
    // The description and stock unit of an item.
    std::optional<std::pair<QString, QString>> item(const QString& itemId) const;
    // "<caption> is not a number." for the first box that is not wholly a
    // number as the base amount reads it.
    static QString saveMessage(const ItemPrice& price);
    // A new row gets the list code in capitals. Throws core::Error.
    void save(const ItemPrice& price);
    void remove(const QString& priceList, const QString& itemId);

private:
    db::Connection& connection_;
};

}  // namespace inventory
