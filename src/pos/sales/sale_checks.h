#pragma once

#include "platform/prompts/message_options.h"
#include "pos/sales/line_check.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace common {
class Inventory;
}
namespace costing {
class ItemCost;
}
namespace db {
class Connection;
}

namespace pos {

class SaleDocument;
struct SaleKind;

// The box a refused sale puts the focus in.
enum class SaleCheckField { None, Location, TransactionType, Customer, SaleReturnNo };

struct SaleCheckRefusal {
    QString message;
    // Empty: the caption of the window that hosts the screen.
    QString title;
    platform::MessageIcon icon = platform::MessageIcon::Exclamation;
    SaleCheckField focus = SaleCheckField::None;
};

// What the checks read beside the document.
struct SaleCheckInput {
    const SaleDocument* document = nullptr;
    // The sale is an edited one, numbered choices.docNo.
    bool editing = false;
    // The sale-return number box, read as a number (0 when empty).
    int returnedSaleNo = 0;
    LineCheckRules rules;
    QString user;
    // False for the save, which checks the stock where it writes the lines.
    bool checksStock = true;
    // Where the header check leaves the kind it read of the transaction
    // type, so that the save reads it once; none: kept to the check.
    SaleKind* checkedKind = nullptr;
};

// The checks a sale passes before the payment dialog opens: the location,
// the stock of every line, then the header. The screen commits its pending
// grid line first, so that no refused line is left out of them.
class SaleChecks {
public:
    SaleChecks(db::Connection& connection, const common::Inventory& inventory, costing::ItemCost& itemCost)
        : connection_(connection), inventory_(inventory), itemCost_(itemCost)
    {
    }

    // The first check the sale fails, nothing when it may be saved. A read
    // that fails (a stock query among them) refuses the sale with its
    // description.
    std::optional<SaleCheckRefusal> firstRefusal(const SaleCheckInput& input);

    // The customer has a hire sale at the location other than the edited one.
    bool isAlreadyCustomer(int locId, int customerId, int editedDocNo);

private:
    std::optional<SaleCheckRefusal> locationRefusal(const SaleCheckInput& input);
    std::optional<SaleCheckRefusal> lineRefusal(const SaleCheckInput& input);
    std::optional<SaleCheckRefusal> headerRefusal(const SaleCheckInput& input);
    std::optional<SaleCheckRefusal> saleReturnRefusal(const SaleCheckInput& input);
    bool isPlanOfCustomer(const SaleDocument& document, int soldDocNo);

    db::Connection& connection_;
    const common::Inventory& inventory_;
    costing::ItemCost& itemCost_;
};

}  // namespace pos
