#pragma once

#include "finder/lookup.h"

namespace pos {

// The lookups of the sale screen, the order screen's items, units,
// customers and price lists among them; each names everything it needs, so
// nothing of an earlier lookup on the screen's one Finder carries over. `typed` is
// the box's or cell's text, where the list opens.
finder::Lookup saleLocationLookup(const QString& typed, QWidget* owner);
// The sales of every location.
finder::Lookup saleDocumentLookup(const QString& typed, QWidget* owner);
finder::Lookup saleTypeLookup(const QString& typed, QWidget* owner);
// A hire sale's customers are the location's hire customers; the others
// are the sub-ledger entries under the control account.
finder::Lookup saleCustomerLookup(bool hireSale, int locId, const QString& controlAccount, const QString& typed,
                                  QWidget* owner);
finder::Lookup salePriceListLookup(const QString& typed, QWidget* owner);
// The customer's hire plans at the location, for a return of a hire sale.
finder::Lookup soldHireSaleLookup(int locId, int customerId, QWidget* owner);
// The open orders of every location.
finder::Lookup saleOrderLookup(const QString& typed, QWidget* owner);
finder::Lookup saleItemLookup(const QString& typed, QWidget* owner);
// The units of the line's item; none without an item.
finder::Lookup saleUnitLookup(const QString& itemId, const QString& typed, QWidget* owner);

}  // namespace pos
