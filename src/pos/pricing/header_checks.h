#pragma once

#include <QString>

namespace common {
class Inventory;
}
namespace db {
class Connection;
}

namespace pos {

struct SaleKind;

// The sale's location: its name, whether its receipts are completed at
// once (SURec), and the refusal to show when the user may not sell there.
struct LocationCheck {
    bool passed = false;
    QString name;
    bool singleUserReceipt = false;
    QString refusal;
};

inline const QString kNotAuthorizedTitle = QStringLiteral("Find Loc");

// Run for a location typed in and for one fixed by set-up alike.
LocationCheck checkLocation(db::Connection& connection, const common::Inventory& inventory, const QString& user,
                            int locId);

// The sale's customer under the kept control account.
struct CustomerCheck {
    bool passed = false;
    QString name;
    // Trimmed; empty for an unregistered buyer.
    QString registrationNo;
    QString message;
};

// Fails without a message when the type, the customer or the location is
// missing; throws on a failed read.
CustomerCheck checkCustomer(db::Connection& connection, const SaleKind& kind, const QString& typeId, int customerId,
                            int locId);

// The price-list box when left: its code in capitals without blanks
// around it and the list's name; an empty code is no list and passes,
// the name box left as it is.
struct PriceListCheck {
    bool passed = false;
    QString code;
    QString name;
    QString message;
};

inline const QString kPriceListTitle = QStringLiteral("Price List");

PriceListCheck checkPriceList(db::Connection& connection, const QString& typed);

}  // namespace pos
