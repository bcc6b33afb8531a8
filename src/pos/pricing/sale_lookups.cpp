/*
 * Describes the lookups a sale can open, one function for each, without keeping any state between
 * calls. Where a list is narrowed, the condition holds placeholders and the values travel beside
 * it, so typed text never becomes part of the condition.
 */
#include "pos/pricing/sale_lookups.h"

namespace pos {

finder::Lookup saleLocationLookup(const QString& typed, QWidget* owner)
{
    return {"Locations", "ICLOC", {}, {}, 0, typed, 0, owner};
}

finder::Lookup saleDocumentLookup(const QString& typed, QWidget* owner)
{
    return {"Sales", "PSSALEH", {}, {}, 1, typed, 1, owner};
}

finder::Lookup saleTypeLookup(const QString& typed, QWidget* owner)
{
    return {"Transaction Types", "ICTRTYP", {}, {}, 0, typed, 0, owner};
}

finder::Lookup saleCustomerLookup(bool hireSale, int locId, const QString& controlAccount, const QString& typed,
                                  QWidget* owner)
{
    // The two kinds of customer come from different sources: a hire sale uses only the location
    // and ignores the control account, any other sale does the reverse.
    if (hireSale)
        return {"Customers", "PSCUSV", "LocID = ?", {locId}, 2, typed, 2, owner};
    return {"Customers", "GLAMFSL", "AccountID = ?", {controlAccount}, 1, typed, 1, owner};
}

finder::Lookup salePriceListLookup(const QString& typed, QWidget* owner)
{
    return {"Price List", "ICPRC", {}, {}, 0, typed, 0, owner};
}

finder::Lookup soldHireSaleLookup(int locId, int customerId, QWidget* owner)
{
    // The values must stay in the order of the placeholders, location before customer. No typed
    // text is passed.
    return {"Insallment Header", "PSINSTLH", "LocID = ? AND CustID = ?", {locId, customerId}, 1, {}, 1, owner};
}

finder::Lookup saleOrderLookup(const QString& typed, QWidget* owner)
{
    return {"PO Finder", "PSORDHV", {}, {}, 1, typed, 1, owner};
}

finder::Lookup saleItemLookup(const QString& typed, QWidget* owner)
{
    return {"Items", "ICItem", {}, {}, 0, typed, 0, owner};
}

finder::Lookup saleUnitLookup(const QString& itemId, const QString& typed, QWidget* owner)
{
    return {"Units", "ICUnit", "ItemID = ?", {itemId}, 1, typed, 1, owner};
}

}  // namespace pos
